/*
 * Defines the names the program shows of itself, built once for every file.
 */
#include "apptexts.h"

namespace AppTexts {
const QString Title = QStringLiteral("Ecole Primaire - Plumalin");
const QString ProductName = QStringLiteral("Plumalin");
const QString MainCaption = QStringLiteral("Plumalin pour Ecole Primaire");
}
