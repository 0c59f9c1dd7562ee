// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The layer's own texts, in French as the user reads them, UTF-8; %1 and on are
// filled in where they are shown. The windows keep their own texts in their tables.
namespace messages {

// The error box's messages; the box adds a full stop.
inline const char* const kNoTimers = "Pas assez de timers disponibles";
inline const char* const kOutOfMemory = "Plus de mémoire";
inline const char* const kNotAWholeNumber = "'%1' n'est pas une valeur entière correcte";
inline const char* const kPrinting = "Impression en cours";
inline const char* const kWrongPrinter = "Imprimante sélectionnée incorrecte";
inline const char* const kNotPrinted = "Le mot n'a pas été imprimé : %1";

// Why the printing system did not take a word, after kNotPrinted.
inline const char* const kNoAnswer = "le service d'impression ne répond pas";
inline const char* const kStopped = "le service d'impression est arrêté";
inline const char* const kNotAccepting = "l'imprimante « %1 » n'accepte plus de documents";
inline const char* const kGone = "l'imprimante « %1 » n'existe plus";
inline const char* const kRefused = "le service d'impression l'a refusé (%1)";

// The start-up error box: the error's class, the program's file name, the code
// address, the message.
inline const char* const kStartupErrorTitle = "Erreur de l'application";
inline const char* const kStartupError = "Exception %1 dans\nmodule %2 à %3.\n%4";

} // namespace messages
