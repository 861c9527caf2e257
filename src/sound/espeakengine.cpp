#include "espeakengine.h"

#include "cuedecoder.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <mutex>

namespace {
// The library holds one synthesiser for the whole process.
std::mutex s_lock;

struct Collected {
    std::vector<qint16> samples;
    std::vector<espeak_EVENT> words;
};

int collect(short *wav, int count, espeak_EVENT *events)
{
    if (!events)
        return 0;
    auto *into = static_cast<Collected *>(events->user_data);
    if (!into)
        return 0;
    if (wav && count > 0)
        into->samples.insert(into->samples.end(), wav, wav + count);
    for (espeak_EVENT *e = events; e->type != espeakEVENT_LIST_TERMINATED; ++e) {
        if (e->type == espeakEVENT_WORD)
            into->words.push_back(*e);
    }
    return 0;
}

// The library's synthesiser is one per process: started once, kept to the end (a second start
// after a stop is not reliable).
bool s_ready = false;
int s_rate = 22050;
QString s_failure;
}

EspeakEngine::EspeakEngine() = default;
EspeakEngine::~EspeakEngine() = default;

bool EspeakEngine::load(QString *whyNot)
{
    std::lock_guard lock(s_lock);
    if (!s_ready && s_failure.isEmpty()) {
        const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 200, nullptr,
                                           espeakINITIALIZE_DONT_EXIT);
        if (rate <= 0) {
            s_failure = QStringLiteral("Les données de la synthèse vocale manquent (paquet espeak-ng-data).");
        } else if (espeak_SetVoiceByName("fr") != EE_OK) {
            s_failure = QStringLiteral("La voix française de la synthèse vocale manque (paquet espeak-ng-data).");
        } else {
            s_rate = rate;
            espeak_SetSynthCallback(&collect);
            s_ready = true;
        }
    }
    if (!s_ready && whyNot)
        *whyNot = s_failure;
    return s_ready;
}

Speech EspeakEngine::synthesise(const QString &text, Rate rate)
{
    Speech speech;
    std::lock_guard lock(s_lock);
    if (!s_ready || text.trimmed().isEmpty())
        return speech;
    espeak_SetParameter(espeakRATE, wordsPerMinute(rate), 0);
    // Punctuation is not read out; the text is never taken as markup.
    espeak_SetParameter(espeakPUNCTUATION, espeakPUNCT_NONE, 0);
    Collected collected;
    const QByteArray utf8 = text.toUtf8();
    espeak_Synth(utf8.constData(), std::size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                 espeakCHARS_UTF8, nullptr, &collected);
    speech.audio = CueDecoder::resampled(collected.samples.data(),
                                         qsizetype(collected.samples.size()), s_rate);

    // The synthesiser counts characters (code points) from 1; the text counts UTF-16 units.
    std::vector<int> unitOfCodePoint;
    for (int i = 0; i < text.size(); ++i) {
        unitOfCodePoint.push_back(i);
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            ++i;
    }
    unitOfCodePoint.push_back(int(text.size()));
    auto unit = [&](int codePoint) {
        return unitOfCodePoint[std::size_t(std::clamp(codePoint, 0, int(unitOfCodePoint.size()) - 1))];
    };
    // A word is what the pupil sees between two spaces: the voice may count "l'" and "école"
    // apart, the answer box shows "l'école" as one. A no-break space ties a mark to its word
    // ("cartable ?" is one tile): it separates nothing.
    const auto separates = [&text](int i) {
        const QChar c = text.at(i);
        return c.isSpace() && c != QChar(0x00A0) && c != QChar(0x202F) && c != QChar(0x2007);
    };
    for (const espeak_EVENT &e : collected.words) {
        int start = std::clamp(unit(e.text_position - 1), 0, int(text.size()));
        while (start > 0 && !separates(start - 1))
            --start;
        int end = start;
        while (end < text.size() && !separates(end))
            ++end;
        if (end == start)
            continue;
        if (!speech.words.empty() && speech.words.back().start == start)
            continue;
        speech.words.push_back({start, end - start, e.audio_position});
    }
    return speech;
}
