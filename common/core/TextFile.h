#pragma once

// The sequential (delimited) data files: read whole when opened, written whole when closed.

#include "DelimitedFile.h"
#include "ProgramFolder.h"

#include <QStringView>

// ---- Sequential files -------------------------------------------------------------------
// A sequential input file, read whole when opened. Throws FileError when it cannot be read.
class TextInput : public DelimitedReader {
public:
    explicit TextInput(QStringView name);
};
TextInput OpenInput(QStringView name);

// A sequential output file. Nothing reaches the disk until close(): the new
// content is written whole beside the old file, synced and renamed into place, so a
// failure never leaves a half-written file. Opening throws FileError when the folder
// cannot take the file; close() throws FileError on failure. A TextOutput destroyed
// without close() commits unless an exception is unwinding, and reports a failure of
// that commit to the user (a destructor cannot throw).
class TextOutput : public DelimitedWriter {
public:
    explicit TextOutput(QStringView name);
    TextOutput(TextOutput&& other) noexcept;
    TextOutput& operator=(TextOutput&&) = delete;
    ~TextOutput();
    void close();

private:
    QString path_;
    bool open_ = false; // false once closed or moved from
    int exceptionsAtOpen_ = 0;
};
TextOutput OpenOutput(QStringView name);
