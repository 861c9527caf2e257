#pragma once
#include "speechengine.h"

#include <memory>

// The speech module (libplumalin_speech.so), which brings libespeak-ng along: its one factory
// makes the synthesiser, which the caller owns.
namespace SpeechModule {
inline constexpr char Name[] = "plumalin_speech";
inline constexpr char Factory[] = "plumalin_make_speech_engine";
using MakeSpeechEngine = SpeechEngine *(*)();
}

// The program's synthesiser, opened from the speech module on its first load.
class ModuleSpeechEngine : public SpeechEngine
{
public:
    bool load(QString *whyNot) override;
    Speech synthesise(const QString &text, Rate rate) override;

private:
    std::unique_ptr<SpeechEngine> m_engine;
};
