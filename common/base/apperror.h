// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <stdexcept>

// An error raised by a handler or while a window is built. It carries the class
// name and the message that the error boxes show, and the code address it was
// raised from.
class AppError : public std::runtime_error {
public:
    AppError(const char* className, const QString& message);

    const char* className() const { return className_; }
    const QString& message() const { return message_; }
    const void* address() const { return address_; }

private:
    const char* className_;
    QString message_;
    const void* address_;
};

// A text that is not a whole number.
class ConvertError : public AppError {
public:
    explicit ConvertError(const QString& message) : AppError("EConvertError", message) {}
};

// The window system refused a resource, such as a timer.
class OutOfResources : public AppError {
public:
    explicit OutOfResources(const QString& message) : AppError("EOutOfResources", message) {}
};

// The printer could not be used.
class PrinterError : public AppError {
public:
    explicit PrinterError(const QString& message) : AppError("EPrinter", message) {}
};
