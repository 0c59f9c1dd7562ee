// SPDX-License-Identifier: GPL-3.0-or-later
#include "apperror.h"

// className is kept as a bare pointer, so the text behind it must outlive the error.
AppError::AppError(const char* className, const QString& message)
    : std::runtime_error(message.toStdString()), className_(className), message_(message),
      address_(__builtin_return_address(0)) {}
