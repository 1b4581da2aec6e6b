/*
 * Makes a data check code: the generator is reseeded from the clock reading mixed with a steady
 * timer, eight values are drawn with arguments built from the date and time, and six of them
 * become letters counted up from "A" and two become digits. programRandom gives the whole program
 * one generator.
 */
#include "VerifyCode.h"

#include "RandomGenerator.h"
#include "Services.h"

#include <QElapsedTimer>

namespace qv {

RandomGenerator &programRandom()
{
    // A function-local static, built on the first call; every caller shares this one generator.
    static RandomGenerator generator;
    return generator;
}

QString MakeVerifyCode(const Clock &clock, RandomGenerator &random)
{
    const QDateTime now = clock.now();
    const int year = now.date().year();
    const int month = now.date().month();
    const int day = now.date().day();
    const int hour = now.time().hour();
    const int minute = now.time().minute();
    const int second = now.time().second();

    // Seed from the clock; the steady timer keeps two codes made within one
    // clock reading apart.
    QElapsedTimer steady;
    steady.start();
    random.Randomize(now.toMSecsSinceEpoch() ^ (steady.nsecsElapsed() << 1) ^ steady.msecsSinceReference());

    // For example, hour 10 and minute 5 give the fifth argument 10 % 7 + 5 = 8.
    const int args[8] = {
        second % 17 + year, year % 11 + month,   month % 13 + day,      day % 7 + hour,
        hour % 7 + minute,  minute % 23 + second, second % 47 + second, second % 31 + second,
    };
    float draws[8];
    for (int i = 0; i < 8; ++i)
        draws[i] = random.Rnd(args[i]);

    QString code;
    for (int i = 0; i < 6; ++i)
        code += QChar(u'A' + int(draws[i] * 25.0f));
    code += QChar(u'0' + int(draws[6] * 9.0f));
    // This last digit counts down from "9", while the one before counts up from "0".
    code += QChar(u'9' - int(draws[7] * 9.0f));
    return code;
}

} // namespace qv
