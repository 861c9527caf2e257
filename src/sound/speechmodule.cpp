/*
 * Exports the speech module's factory; each call returns a new EspeakEngine that the caller owns.
 */
#include "sound/espeakengine.h"
#include "sound/modulespeechengine.h"

#include <QtGlobal>

// Named as SpeechModule::Factory says.
extern "C" Q_DECL_EXPORT SpeechEngine *plumalin_make_speech_engine()
{
    return new EspeakEngine;
}
