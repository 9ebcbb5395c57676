#pragma once

#include <cstdint>

// The C functions the module exports and a host looks up after loading libkorva_etiqueta.so.
// Failures leave them as C++ exceptions derived from std::exception.

#define KORVA_EXPORT __attribute__((visibility("default")))

extern "C" {

// Hands the host's open database (a handle of the process's default data-access session) to the
// module. The first and third arguments are not read.
KORVA_EXPORT void DBSync(std::uint32_t reserved1, std::uintptr_t databaseHandle,
                         std::uint32_t reserved2);
// Opens a label inquiry screen: modally (any non-zero byte) after the clock check, or without
// waiting, left to the module. The first argument is not read.
KORVA_EXPORT void Ex_F_ConsultaEtiqueta(std::uint32_t reserved, std::uint8_t modal);
// Releases the module's objects before the host unloads it.
KORVA_EXPORT void LibExit();

using DBSyncFunction = void (*)(std::uint32_t, std::uintptr_t, std::uint32_t);
using ExFConsultaEtiquetaFunction = void (*)(std::uint32_t, std::uint8_t);
using LibExitFunction = void (*)();
}
