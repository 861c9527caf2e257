#pragma once
#include "speechengine.h"

// The French voice of libespeak-ng. The program reaches it through its speech module
// (modulespeechengine.h), so that a class that never hears a sentence maps nothing of it.
class EspeakEngine : public SpeechEngine
{
public:
    EspeakEngine();
    ~EspeakEngine() override;
    bool load(QString *whyNot) override;
    Speech synthesise(const QString &text, Rate rate) override;

    // Words per minute of each rate: a child's pace.
    static int wordsPerMinute(Rate rate) { return rate == Rate::Slow ? 105 : 145; }
};
