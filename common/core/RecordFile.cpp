#include "RecordFile.h"

#include "FileRestore.h"
#include "SafeWrite.h"
#include "WholeRules.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

using datafiles::PrivateFile;
using datafiles::problemText;
using datafiles::readWholeFile;

namespace {

// The length divided by the record length, to the nearest whole number, ties to even.
std::int64_t roundedCount(std::int64_t length, std::int64_t recordLength) {
    if (recordLength <= 0 || length <= 0) return 0;
    std::int64_t count = length / recordLength;
    const std::int64_t twiceRest = 2 * (length % recordLength);
    if (twiceRest > recordLength || (twiceRest == recordLength && count % 2 != 0)) ++count;
    return count;
}

} // namespace

std::int16_t RecordCount(QStringView name, std::int16_t recordLength) {
    if (!FileExistsOrThrow(name)) return 0;
    const QString path = DataPath(name);
    const std::int64_t count = roundedCount(QFileInfo(path).size(), recordLength);
    if (count > std::numeric_limits<std::int16_t>::max())
        throw FileError(path, QStringLiteral("It holds more records than the program can handle."));
    return static_cast<std::int16_t>(count);
}

// ---- Random (record) files ----------------------------------------------------------------

namespace {

void checkNumber(const QString& path, std::int32_t recordNumber) {
    if (recordNumber < 1)
        throw FileError(path, QStringLiteral("Record %1 does not exist.").arg(recordNumber));
}

void checkRecord(const QString& path, const QByteArray& record, int recordLength) {
    if (record.size() > recordLength)
        throw FileError(path,
                        QStringLiteral("A record longer than %1 bytes cannot be written.").arg(recordLength));
}

QByteArray padded(QByteArray record, int recordLength) {
    if (record.size() < recordLength) record.append(recordLength - record.size(), '\0');
    return record;
}

// Puts a whole record into the bytes of a file at its offset; a gap before it reads as zeros.
void placeRecord(QByteArray& all, std::int64_t offset, const QByteArray& record) {
    if (all.size() < offset + record.size()) all.resize(offset + record.size(), '\0');
    all.replace(offset, record.size(), record);
}

} // namespace

namespace {

// Whether the open file is still the one of that name: a rewrite renames a new copy in
// under the name, and what is appended after that belongs in the new copy.
bool NamesFile(int handle, const QString& path) {
    struct stat open {};
    struct stat named {};
    return ::fstat(handle, &open) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

} // namespace

RewriteLock::RewriteLock(const QString& path) : file_(path) {
    for (;;) {
        if (datafiles::readFaultAt(path) || !file_.open(QIODevice::ReadOnly)) {
            if (QFileInfo::exists(path))
                throw FileError(path, problemText(QStringLiteral("It could not be opened for reading"),
                                                  datafiles::readFaultAt(path) ? datafiles::readFaultReason()
                                                                               : file_.errorString()));
            return;
        }
        lock_.emplace(file_.handle(), path);
        if (NamesFile(file_.handle(), path)) return;
        lock_.reset();
        file_.close();
    }
}

void RewriteLock::keepWithoutHandle() {
    if (lock_ && lock_->keepWithoutHandle()) file_.close();
}

QByteArray RewriteLock::bytesFrom(std::int64_t offset) {
    if (!lock_ || file_.size() <= offset) return {};
    QByteArray bytes;
    if (file_.seek(offset)) bytes = file_.readAll();
    if (file_.error() != QFileDevice::NoError)
        throw FileError(file_.fileName(),
                        problemText(QStringLiteral("It could not be read"), file_.errorString()));
    return bytes;
}

bool IsRecordFile(const QString& path) {
    const DataFileKind* kind = DataFileKindOf(path);
    if (!kind || kind->recordLength == 0) return false;
    const QString folder = QDir::cleanPath(ProgramFolder());
    const QString where = QFileInfo(QDir::cleanPath(path)).path();
    switch (kind->place) {
    case DataFilePlace::ProgramFolderItself:
        return where == folder;
    case DataFilePlace::EmployeeFolder:
        return QFileInfo(where).path() == folder + QLatin1String("/Employees");
    case DataFilePlace::Anywhere:
        break;
    }
    return false;
}

std::unique_ptr<RewriteLock> LockForReplace(const QString& path) {
    return IsRecordFile(path) ? std::make_unique<RewriteLock>(path) : nullptr;
}

void ReplaceLocked(const QString& path, const std::function<QByteArray(RewriteLock* lock)>& bytes) {
    for (;;) {
        const std::unique_ptr<RewriteLock> lock = LockForReplace(path);
        if (lock && !lock->held()) {
            if (PlaceNewFile(path, bytes(lock.get()))) return;
            // A link of the name that leads nowhere is neither a file to lock nor a free name.
            if (QFileInfo(path).isSymLink())
                throw FileError(path, QStringLiteral("It could not be written: its name is a link to a "
                                                     "file that is missing."));
            continue; // made meanwhile: locked and replaced as it now is
        }
        ReplaceFile(path, bytes(lock.get()));
        return;
    }
}

RandomFile::RandomFile(QStringView name, int recordLength)
    : path_(DataPath(name)), recordLength_(recordLength), file_(std::make_unique<QFile>(path_)) {
    if (recordLength_ <= 0) throw FileError(path_, QStringLiteral("The record length is not valid."));
    if (file_->open(QIODevice::ReadWrite | QIODevice::Unbuffered | QIODevice::ExistingOnly, PrivateFile)) {
        if (file_->size() > 0) return;
        // An empty file stands in for nothing: its records in Backup go back first, as for a
        // missing one.
        file_->close();
        FileExistsOrThrow(name);
        if (file_->open(QIODevice::ReadWrite | QIODevice::Unbuffered | QIODevice::ExistingOnly, PrivateFile))
            return;
    }
    // A missing file is made here: its records in Backup go back first, so that what is
    // written next joins them rather than starting a file without them. Another program may
    // make it meanwhile: it is then opened as it is, never taken as one that can only be read.
    FileExistsOrThrow(name);
    if (file_->open(QIODevice::ReadWrite | QIODevice::Unbuffered, PrivateFile)) return;
    const QString why = file_->errorString();
    if (QFileInfo(path_).isFile() && file_->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return;
    throw FileError(path_, problemText(QStringLiteral("It could not be opened"), why));
}

std::int64_t RandomFile::length() const {
    return file_->size();
}

std::int32_t RandomFile::count() const {
    return static_cast<std::int32_t>(std::min<std::int64_t>(roundedCount(length(), recordLength_),
                                                            std::numeric_limits<std::int32_t>::max()));
}

std::optional<QByteArray> RandomFile::read(std::int32_t recordNumber) {
    checkNumber(path_, recordNumber);
    const std::int64_t offset = std::int64_t{recordNumber - 1} * recordLength_;
    if (offset >= length()) return std::nullopt;
    if (!file_->seek(offset))
        throw FileError(path_, problemText(QStringLiteral("It could not be read"), file_->errorString()));
    QByteArray bytes = file_->read(recordLength_);
    if (file_->error() != QFileDevice::NoError)
        throw FileError(path_, problemText(QStringLiteral("It could not be read"), file_->errorString()));
    // A record cut short by the end of the file reads with zeros for its missing bytes.
    return padded(std::move(bytes), recordLength_);
}

void RandomFile::write(std::int32_t recordNumber, const QByteArray& record) {
    checkNumber(path_, recordNumber);
    checkRecord(path_, record, recordLength_);
    if (!file_->isWritable())
        throw FileError(path_, QStringLiteral("It could not be written: it can only be read."));
    const QByteArray bytes = padded(record, recordLength_);
    const std::int64_t offset = std::int64_t{recordNumber - 1} * recordLength_;
    // Whether the record is in the file or past its end is judged under the lock.
    std::optional<RecordLock> lock;
    lockNamedFile(lock);
    if (offset < length())
        replaceRecord(lock, offset, bytes);
    else
        appendAt(recordNumber, offset, bytes);
}

std::int32_t RandomFile::append(const QByteArray& record) {
    checkRecord(path_, record, recordLength_);
    if (!file_->isWritable())
        throw FileError(path_, QStringLiteral("It could not be written: it can only be read."));
    std::int32_t recordNumber = 0;
    bool overCutRecord = false;
    {
        std::optional<RecordLock> lock;
        lockNamedFile(lock);
        const std::int64_t count = roundedCount(length(), recordLength_);
        if (count >= std::numeric_limits<std::int16_t>::max())
            throw FileError(path_, QStringLiteral("It holds more records than the program can handle."));
        recordNumber = static_cast<std::int32_t>(count + 1);
        // A last record cut below half its length counts as none: the new record takes its place.
        overCutRecord = length() > count * recordLength_;
        appendAt(recordNumber, count * recordLength_, padded(record, recordLength_));
    }
    if (overCutRecord && path_.startsWith(ProgramFolder()))
        TellDamaged(
            QStringView(path_).sliced(ProgramFolder().size()),
            QStringLiteral("Its last record, cut short, was written over by record %1.").arg(recordNumber));
    return recordNumber;
}

void RandomFile::lockNamedFile(std::optional<RecordLock>& lock) {
    lock.emplace(file_->handle(), path_);
    while (!NamesFile(file_->handle(), path_)) {
        // Another program rewrote the file since it was opened: the write goes into the new copy.
        lock.reset();
        file_->close();
        if (!file_->open(QIODevice::ReadWrite | QIODevice::Unbuffered, PrivateFile))
            throw FileError(path_,
                            problemText(QStringLiteral("It could not be opened"), file_->errorString()));
        lock.emplace(file_->handle(), path_);
    }
}

// A record rewritten in place could be torn by a write cut part-way: the whole file is
// written anew with the record changed, so the record changes whole or not at all. The
// lock stays on the old copy until the new one is renamed in.
void RandomFile::replaceRecord(std::optional<RecordLock>& lock, std::int64_t offset, const QByteArray& bytes) {
    QByteArray all = readAll();
    placeRecord(all, offset, bytes);
    ReplaceFile(path_, all);
    lock.reset();
    file_->close();
    file_->open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

void RandomFile::appendAt(std::int32_t recordNumber, std::int64_t offset, const QByteArray& bytes) {
    const std::int64_t oldLength = length();
    const std::int64_t room = WriteFaultLimit(path_).value_or(bytes.size());
    bool written = file_->seek(offset) &&
                   file_->write(bytes.left(room)) == std::min<qsizetype>(room, bytes.size()) &&
                   file_->flush() && room >= bytes.size();
    QString why = room < bytes.size() ? QStringLiteral("No space left on device") : file_->errorString();
    if (written && !AppendBatch::defer(path_, oldLength, offset + bytes.size())) {
        if (const auto failed = SyncOpenFile(file_->handle(), path_)) {
            written = false;
            why = *failed;
        }
    }
    if (written) {
        KeepPayDataPrivate(file_->handle(), path_);
        return;
    }
    // A failed append must not leave a partial record that later counts as one.
    file_->resize(oldLength);
    throw FileError(path_,
                    problemText(QStringLiteral("Record %1 could not be written").arg(recordNumber), why));
}

QByteArray RandomFile::readAll() {
    QByteArray bytes;
    readAll(bytes);
    return bytes;
}

void RandomFile::readAll(QByteArray& bytes) {
    bytes.resize(0);
    if (!file_->seek(0))
        throw FileError(path_, problemText(QStringLiteral("It could not be read"), file_->errorString()));
    bytes.resize(file_->size());
    const qint64 read = file_->read(bytes.data(), bytes.size());
    if (read < 0 || file_->error() != QFileDevice::NoError)
        throw FileError(path_, problemText(QStringLiteral("It could not be read"), file_->errorString()));
    bytes.resize(read);
}

RandomFile OpenRandomFile(QStringView name, int recordLength) {
    return RandomFile(name, recordLength);
}

RecordFileImage::RecordFileImage(QStringView name, int recordLength)
    : path_(DataPath(name)), recordLength_(recordLength) {
    if (recordLength_ <= 0) throw FileError(path_, QStringLiteral("The record length is not valid."));
    // A file put back from Backup is told before the lock is taken.
    if (FileExistsOrThrow(name)) {
        lock_ = std::make_unique<RewriteLock>(path_);
        bytes_ = readWholeFile(path_);
        // A rewrite of every pay history holds thousands of images at once.
        lock_->keepWithoutHandle();
    }
    readLength_ = bytes_.size();
}

RecordFileImage::RecordFileImage(RecordFileImage&&) noexcept = default;
RecordFileImage::~RecordFileImage() {
    if (!lock_ || std::uncaught_exceptions() > 0) return;
    lock_.reset();
    // What was put back from Backup or found damaged meanwhile is told once the lock is gone.
    try {
        datafiles::tellHeldNotices();
    } catch (...) {
    }
}

bool RecordFileImage::holdsLock() const {
    return lock_ && lock_->held();
}

std::int32_t RecordFileImage::count() const {
    return static_cast<std::int32_t>(std::min<std::int64_t>(roundedCount(bytes_.size(), recordLength_),
                                                            std::numeric_limits<std::int32_t>::max()));
}

std::optional<QByteArray> RecordFileImage::read(std::int32_t recordNumber) const {
    checkNumber(path_, recordNumber);
    const std::int64_t offset = std::int64_t{recordNumber - 1} * recordLength_;
    if (offset >= bytes_.size()) return std::nullopt;
    return padded(bytes_.mid(offset, recordLength_), recordLength_);
}

void RecordFileImage::write(std::int32_t recordNumber, const QByteArray& record) {
    checkNumber(path_, recordNumber);
    checkRecord(path_, record, recordLength_);
    const std::int64_t offset = std::int64_t{recordNumber - 1} * recordLength_;
    const QByteArray bytes = padded(record, recordLength_);
    // A record written as it stands changes nothing: an unchanged file is not written.
    if (offset + recordLength_ <= bytes_.size() &&
        QByteArrayView(bytes_).sliced(offset, recordLength_) == bytes)
        return;
    placeRecord(bytes_, offset, bytes);
    changed_ = true;
}

void RecordFileImage::save() {
    if (changed_) {
        // The lock held since the read lets nothing in between. Records appended by this
        // thread meanwhile, or by anyone to a file that was missing when read, follow this
        // image's own; a file still missing is put in place whole.
        QByteArray appended;
        ReplaceLocked(path_, [&](RewriteLock* lock) {
            appended = lock ? lock->bytesFrom(readLength_) : QByteArray();
            return bytes_ + appended;
        });
        bytes_ += appended;
        readLength_ = bytes_.size();
        changed_ = false;
    }
    lock_.reset();
    datafiles::tellHeldNotices();
}
