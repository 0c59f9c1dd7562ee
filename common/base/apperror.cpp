// SPDX-License-Identifier: GPL-3.0-or-later
#include "apperror.h"

AppError::AppError(const char* className, const QString& message)
    : std::runtime_error(message.toStdString()), className_(className), message_(message),
      address_(__builtin_return_address(0)) {}

InOutError::InOutError(int code) : AppError("EInOutError", messageFor(code)), code_(code) {}

QString InOutError::messageFor(int code) {
    switch (code) {
    case 2:
        return QStringLiteral("Fichier non trouvé");
    case 3:
        return QStringLiteral("Nom de fichier incorrect");
    case 4:
        return QStringLiteral("Trop de fichiers ouverts");
    case 5:
        return QStringLiteral("Accès au fichier refusé");
    case 15:
        return QStringLiteral("Lecteur incorrect");
    case 100:
        return QStringLiteral("Lecture au delà de la fin de fichier");
    case 101:
        return QStringLiteral("Disque plein");
    case 106:
        return QStringLiteral("Saisie numérique incorrecte");
    default:
        return QStringLiteral("Erreur E/S %1").arg(code);
    }
}
