/*
 * Opens the speech module's factory on the first load and keeps the engine it makes; load and
 * synthesise then go straight to that engine.
 */
#include "modulespeechengine.h"

#include "platform/programmodule.h"

bool ModuleSpeechEngine::load(QString *whyNot)
{
    if (!m_engine) {
        const auto make = programModuleFactory<SpeechModule::MakeSpeechEngine>(
            SpeechModule::Name, SpeechModule::Factory);
        // Nothing is kept when the lookup fails, so the next load looks the factory up again.
        if (!make) {
            // The module itself only fails to open without the library it brings.
            if (whyNot)
                *whyNot = QStringLiteral("La synthèse vocale n'est pas installée (paquet libespeak-ng1).");
            return false;
        }
        m_engine.reset(make());
    }
    return m_engine->load(whyNot);
}

Speech ModuleSpeechEngine::synthesise(const QString &text, Rate rate)
{
    // Until a load has made an engine, an empty Speech comes back.
    return m_engine ? m_engine->synthesise(text, rate) : Speech();
}
