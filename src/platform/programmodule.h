#pragma once
#include <QtGlobal>
#include <QString>

// The program's modules: the parts that bring a heavy and often unused library along (the sound
// server's client, printing, the speech synthesiser), built as shared modules in a folder of the
// program's own and opened by absolute path on first use. Each module exports one extern "C"
// factory. Without a module, the feature that needs it says why and everything else works.
//
// The folder is fixed relative to the program's own folder, built or installed
// (bin/ and lib/<triplet>/plumalin/ below the same prefix): never the current folder.
QString programModuleFolder();

// The function `symbol` of module `module` (the file lib<module>.so in the modules' folder),
// the module opened on first call and kept open; nullptr when it cannot be, with the reason in
// `why` (in French, for the teacher). Later calls give the same answer without trying again.
QFunctionPointer programModuleFunction(const QString &module, const char *symbol,
                                       QString *why = nullptr);

// The same, as the factory's own type.
template<typename Factory>
Factory programModuleFactory(const char *module, const char *symbol, QString *why = nullptr)
{
    return reinterpret_cast<Factory>(programModuleFunction(QLatin1String(module), symbol, why));
}
