#include "TextFile.h"

#include "FileRestore.h"
#include "SafeWrite.h"
#include "WholeRules.h"

#include <QFileInfo>

#include <exception>
#include <utility>

using datafiles::problemText;
using datafiles::readWholeFile;
using datafiles::reportUncaught;

TextInput::TextInput(QStringView name) : DelimitedReader(readWholeFile(DataPath(name)), name.toString()) {
    // An item of a set file that is not of its kind (a quote left open, junk in place of
    // the text) would load the items after it shifted: the file reads as short, so its
    // loader takes nothing more from it and tells the user it is damaged.
    const QString layout = WholeLayout(DataPath(name));
    if (layout.isEmpty()) return;
    DelimitedReader probe = *this;
    if (!probe.holdsLayout(layout) && !probe.isShort()) markDamaged();
}

TextInput OpenInput(QStringView name) {
    return TextInput(name);
}

TextOutput::TextOutput(QStringView name)
    : path_(DataPath(name)), open_(true), exceptionsAtOpen_(std::uncaught_exceptions()) {
    // A lost file whose copy in Backup cannot be put back is not written anew: its
    // content is in that copy, which the next save would drop.
    FileExistsOrThrow(name);
    // Nothing is written before close(); a folder that cannot take the file fails now.
    const QFileInfo folder(QFileInfo(path_).absolutePath());
    if (!folder.isDir() || !folder.isWritable())
        throw FileError(path_, problemText(QStringLiteral("It could not be created"),
                                           folder.isDir() ? QStringLiteral("the folder cannot be written to")
                                                          : QStringLiteral("the folder does not exist")));
}

TextOutput::TextOutput(TextOutput&& other) noexcept
    : DelimitedWriter(std::move(other)), path_(std::move(other.path_)),
      open_(std::exchange(other.open_, false)), exceptionsAtOpen_(other.exceptionsAtOpen_) {}

TextOutput::~TextOutput() {
    if (!open_ || std::uncaught_exceptions() > exceptionsAtOpen_) return;
    try {
        close();
    } catch (const FileError& error) {
        reportUncaught(error);
    }
}

void TextOutput::close() {
    if (!std::exchange(open_, false)) return;
    ReplaceFile(path_, bytes());
}

TextOutput OpenOutput(QStringView name) {
    return TextOutput(name);
}
