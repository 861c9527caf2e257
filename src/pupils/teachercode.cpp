/*
 * Accepts a teacher's code only as 4 to 8 digits from 0 to 9. It hashes the code with libsodium's
 * crypto_pwhash_str at the interactive limits and checks a code against a stored hash. CodeGate
 * counts wrong tries in a row; at the Tries-th one it sets a deadline on the clock's monotonic
 * milliseconds, and until then tryCode answers Waiting without looking at the code.
 */
#include "teachercode.h"

#include "platform/clock.h"

#include <sodium.h>

#include <algorithm>

namespace TeacherCode {
bool isValid(const QString &code)
{
    return code.size() >= 4 && code.size() <= 8
           && std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString hash(const QString &code)
{
    if (!isValid(code) || sodium_init() < 0)
        return QString();
    // Converting to Latin-1 keeps the code exactly, because isValid lets through only the digits 0
    // to 9.
    const QByteArray bytes = code.toLatin1();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), quint64(bytes.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return QString();
    return QString::fromLatin1(out);
}

bool matches(const QString &stored, const QString &code)
{
    if (!isValid(code) || stored.isEmpty() || sodium_init() < 0)
        return false;
    const QByteArray hashed = stored.toLatin1();
    const QByteArray bytes = code.toLatin1();
    return crypto_pwhash_str_verify(hashed.constData(), bytes.constData(), quint64(bytes.size())) == 0;
}
}

CodeGate::Answer CodeGate::tryCode(const QString &stored, const QString &code)
{
    if (secondsToWait() > 0)
        return Answer::Waiting;
    if (TeacherCode::matches(stored, code)) {
        m_wrong = 0;
        return Answer::Open;
    }
    // The count goes back to zero when the wait starts, so after the wait there are again Tries
    // tries before the next one.
    if (++m_wrong >= Tries) {
        m_wrong = 0;
        m_waitUntilMs = m_clock.monotonicMs() + WaitSeconds * 1000;
    }
    return Answer::Wrong;
}

int CodeGate::secondsToWait() const
{
    const qint64 left = m_waitUntilMs - m_clock.monotonicMs();
    // Rounds up: 1 millisecond left reports 1 second, so 0 is reported only once the wait is over.
    return left > 0 ? int((left + 999) / 1000) : 0;
}
