#pragma once

#include <QDateTime>

#include <functional>

// The export's work: creates a label inquiry screen owned by the module application object and
// shows it without waiting, or modally after comparing the server's clock with the local one,
// destroying it afterwards. Failures leave as exceptions.
void AbrirConsultaEtiqueta(bool modal);

// The local clock the modal check compares with the server's; an empty function restores the
// workstation's own.
void DefinirRelogioLocal(std::function<QDateTime()> relogio);
