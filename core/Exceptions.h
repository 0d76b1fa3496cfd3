#pragma once
// The error classes handlers raise. Every handler runs inside dispatch()
// (platform/Dispatch.h) and the entry routine inside runGuarded() (platform/Application.h);
// both catch them, and TApplication::ShowException shows Message() in the error box. Nothing
// else reports errors.
#include <QString>
#include <utility>

class Exception {
public:
    explicit Exception(QString message = QString()) : m_message(std::move(message)) {}
    virtual ~Exception() = default;
    const QString &Message() const { return m_message; }

private:
    QString m_message;
};

// A text that is no number of the asked kind.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

class EMathError : public Exception {
public:
    using Exception::Exception;
};

// 0/0, the square root of a negative number and other operations without a result.
class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError(QStringLiteral("Invalid floating point operation")) {}
};

// A non-zero value divided by zero.
class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError(QStringLiteral("Floating point division by zero")) {}
};

// A result beyond the range of a double.
class EOverflow : public EMathError {
public:
    EOverflow() : EMathError(QStringLiteral("Floating point overflow")) {}
};

// A grid asked for more than it can hold.
class EInvalidGridOperation : public Exception {
public:
    using Exception::Exception;
};

class EOutOfMemory : public Exception {
public:
    EOutOfMemory() : Exception(QStringLiteral("Out of memory")) {}
};

class EStreamError : public Exception {
public:
    using Exception::Exception;
};

// A file that cannot be created: its full path and the system's reason.
class EFCreateError : public EStreamError {
public:
    EFCreateError(const QString &fileName, const QString &reason)
        : EStreamError(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, reason)) {}
};

// A file that cannot be opened for reading: its full path and the system's reason.
class EFOpenError : public EStreamError {
public:
    EFOpenError(const QString &fileName, const QString &reason)
        : EStreamError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, reason)) {}
};

class EWriteError : public EStreamError {
public:
    EWriteError() : EStreamError(QStringLiteral("Stream write error")) {}
};
