#pragma once
#include <QString>

class Clock;

// The teacher's code: 4 to 8 digits, kept only as a salted, deliberately slow hash (libsodium's
// crypto_pwhash_str), never in clear.
namespace TeacherCode {
bool isValid(const QString &code);
// The hash to store; empty if the code is not valid or the library failed.
QString hash(const QString &code);
bool matches(const QString &stored, const QString &code);
}

// The tries at the code: after three wrong codes in a row, none is looked at for 30 seconds.
// One for the whole program, so that closing the dialog does not start the count again.
class CodeGate
{
public:
    static constexpr int Tries = 3;
    static constexpr int WaitSeconds = 30;
    enum class Answer { Open, Wrong, Waiting };

    explicit CodeGate(Clock &clock) : m_clock(clock) {}
    Answer tryCode(const QString &stored, const QString &code);
    // Seconds left before a code is looked at again; 0 when it is now.
    int secondsToWait() const;

private:
    Clock &m_clock;
    int m_wrong = 0;
    qint64 m_waitUntilMs = 0;
};
