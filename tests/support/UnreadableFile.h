#pragma once

#include <QString>

// Something at `path` that a settings file cannot be read from: a "folder", a "fifo", a link to
// /dev/zero ("zero") or a file over 64 KB ("large"). False when it cannot be made.
bool makeUnreadableFile(const QString &kind, const QString &path);
// The column "kind" of a test's data, with a row for each of them.
void addUnreadableFileRows();
