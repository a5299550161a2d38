#pragma once

// The record files: fixed-length records read and written one at a time (RandomFile) or
// the file read whole, changed in memory and written back whole (RecordFileImage).

#include "ProgramFolder.h"
#include "SafeWrite.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// File length / record length, rounded to the nearest whole number (ties to even);
// 0 when FileExistsOrThrow finds nothing. Counts are 16-bit: a larger file throws FileError.
std::int16_t RecordCount(QStringView name, std::int16_t recordLength);

// ---- Random (record) files ----------------------------------------------------------------
// A file of fixed-length records numbered from 1 (put back from Backup when missing or
// empty (FileExistsOrThrow), else created; opened
// read-only when it cannot be opened for writing, so that writes then fail loudly).
// A read of a record beyond the end gives nullopt; a record that the end of the file
// cuts short reads with zeros for its missing bytes. A write that fails throws
// FileError. Every write, in place, past the end or appended, is made under the file's
// lock (RecordLock). A record written in place lands whole or leaves the old record (the file
// is written anew); an append reaches the disk before write() returns (or before the
// commit of an AppendBatch), and a failed append leaves no partial record behind.
class RandomFile {
public:
    RandomFile(QStringView name, int recordLength);
    RandomFile(RandomFile&&) = default;
    int recordLength() const { return recordLength_; }
    std::int64_t length() const;
    // The records in the file, counted as RecordCount counts them.
    std::int32_t count() const;
    std::optional<QByteArray> read(std::int32_t recordNumber);
    void write(std::int32_t recordNumber, const QByteArray& record);
    // Appends the record after the records the file holds at this moment (counted as
    // RecordCount counts them), while no other program of the suite appends to it, so
    // that records another program appended since this one last counted stay as they
    // are. A last record cut below half its length counts as none and is written over:
    // the user is told (TellDamaged). Returns the record's number. More than a 16-bit
    // count throws FileError.
    std::int32_t append(const QByteArray& record);
    // The whole file in one read (sweeps decode the records from it in memory).
    QByteArray readAll();
    // The same into a buffer the caller keeps: reading many files in a row into one
    // buffer spares the system handing over (and taking back) fresh memory for each.
    void readAll(QByteArray& bytes);

    template <class R> std::optional<R> get(std::int32_t n) {
        auto bytes = read(n);
        if (!bytes) return std::nullopt;
        return R::decode(*bytes);
    }
    template <class R> void put(std::int32_t n, const R& record) { write(n, record.encode()); }
    template <class R> std::int32_t add(const R& record) { return append(record.encode()); }

private:
    void lockNamedFile(std::optional<RecordLock>& lock);
    void replaceRecord(std::optional<RecordLock>& lock, std::int64_t offset, const QByteArray& bytes);
    void appendAt(std::int32_t recordNumber, std::int64_t offset, const QByteArray& bytes);

    QString path_;
    int recordLength_;
    std::unique_ptr<QFile> file_;
};
RandomFile OpenRandomFile(QStringView name, int recordLength);

// The lock of the file at the full path, on a handle of its own, held by a rewrite from its
// read until its new copy is renamed in: nothing is appended or changed between. A missing
// file has no lock to take (held() is false): it is put in place whole (PlaceNewFile),
// never made empty to be locked. A file that is there but cannot be opened throws
// FileError: it is unreadable, never missing.
class RewriteLock {
public:
    explicit RewriteLock(const QString& path);
    RewriteLock(const RewriteLock&) = delete;
    RewriteLock& operator=(const RewriteLock&) = delete;
    // What the file holds from the offset on (nothing when it is shorter, or missing).
    QByteArray bytesFrom(std::int64_t offset);
    bool held() const { return lock_.has_value(); }
    // Holds the lock on with the file closed (RecordLock::keepWithoutHandle), so that many files
    // stay locked within the limit of open files; bytesFrom is not used after it.
    void keepWithoutHandle();

private:
    QFile file_;
    std::optional<RecordLock> lock_; // released before the file closes
};
// Whether the full path names a record file of the program folder: the employees, an
// employee's pay history, the summary and the registers.
bool IsRecordFile(const QString& path);
// The lock that a replacement of the whole file at the full path holds from before it reads
// what it writes until its rename: the record file's (not held when the file is missing),
// none for another file.
std::unique_ptr<RewriteLock> LockForReplace(const QString& path);
// Replaces the file at the full path with what `bytes` gives, called once the file is
// locked (LockForReplace) with its lock (null for a file that has none, not held when the
// file is missing). A missing
// file is put in place whole (PlaceNewFile); one that another program makes meanwhile is
// locked and replaced in turn. Throws FileError; the file then stays as it was.
void ReplaceLocked(const QString& path, const std::function<QByteArray(RewriteLock* lock)>& bytes);

// A record file read whole, changed in memory and written back whole by save(), so that
// every record changed lands together or none does. A missing file reads as empty; one
// that cannot be put back from Backup, or read whole, throws FileError (FileExistsOrThrow).
// Records are numbered, read and written as in RandomFile. The file's lock is held from
// the read until save() or the image's end, so that no other program's write falls
// between: keep an image no longer than its work, and ask the user nothing meanwhile.
// Another program that holds the lock longer than the wait (SetFileLockWait) makes the
// read throw FileError saying that the program folder is busy.
class RecordFileImage {
public:
    RecordFileImage(QStringView name, int recordLength);
    RecordFileImage(RecordFileImage&&) noexcept;
    ~RecordFileImage();
    std::int32_t count() const;
    std::optional<QByteArray> read(std::int32_t recordNumber) const;
    // The file as read and changed since (sweeps take their records from it in memory).
    const QByteArray& bytes() const { return bytes_; }
    void write(std::int32_t recordNumber, const QByteArray& record);
    // Whether the image holds the file's lock: from a read of a file that was there, until save().
    bool holdsLock() const;
    // Writes the file when a record was written since it was read, and lets go of the lock.
    // Throws FileError; the file then stays as it was.
    void save();

    template <class R> std::optional<R> get(std::int32_t n) const {
        auto bytes = read(n);
        if (!bytes) return std::nullopt;
        return R::decode(*bytes);
    }
    template <class R> void put(std::int32_t n, const R& record) { write(n, record.encode()); }

private:
    QString path_;
    int recordLength_;
    QByteArray bytes_;
    std::int64_t readLength_ = 0; // the file's length when read
    bool changed_ = false;
    std::unique_ptr<RewriteLock> lock_;
};
