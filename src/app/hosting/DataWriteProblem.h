#pragma once

#include <QString>
#include <exception>
#include <optional>
#include <stdexcept>

namespace qv {

// Why the program cannot keep its data at start, told the way the user needs it: which file or folder,
// why it cannot be written, and what to do. Thrown by the start-up in place of the storage error it
// explains; the program then shows it in an error window and ends with kExitCode.
class DataWriteProblem : public std::runtime_error {
public:
    // The process's exit code after a start that could not write its data.
    static constexpr int kExitCode = 3;
    // Below this many free bytes the disk counts as full: the database cannot grow its log.
    static constexpr qint64 kMinFreeBytes = 1024 * 1024;

    DataWriteProblem(QString path, QString why, QString whatToDo);

    // The file or folder that cannot be written.
    const QString& Path() const { return m_path; }
    // One sentence: why it cannot be written.
    const QString& Why() const { return m_why; }
    // One sentence: what the user can do about it.
    const QString& WhatToDo() const { return m_whatToDo; }
    // The error window's text: the path, why, what to do.
    QString Text() const;

    // Looks at the data folder and file of dbPath after a start failed with error (the file system as it
    // is now, not the error's text, decides): a folder that cannot be made or written in, a file that
    // cannot be opened for writing, a full disk. Nothing when all of them can be written, so the failure
    // had another cause.
    static std::optional<DataWriteProblem> Diagnose(const QString& dbPath, const std::exception_ptr& error);

private:
    QString m_path;
    QString m_why;
    QString m_whatToDo;
};

} // namespace qv
