#pragma once

#include "ConnectionTest.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>

// A connection test that only the driver's own login timeout can end: the watchdog waits a
// minute past it, and the helper's own deadline ends a driver that ignores it 5 s past it. So a
// bound on the time can be generous (a loaded machine keeps it) and still tell the two apart.
struct TimedResult
{
    datalinks::TestResult result;
    qint64 elapsedMs = 0;
};

// Past the timeout, what a loaded machine may add to starting the helper and loading a driver;
// less than the 5 s after which the helper gives up on a driver that ignores the timeout.
constexpr qint64 driverTimeoutMarginMs = 4000;

inline TimedResult untilTheDriverGivesUp(const datalinks::PropertyList &properties, int timeoutSeconds)
{
    datalinks::ConnectionTest test;
    test.setWatchdogGrace(60000);
    QEventLoop loop;
    TimedResult timed;
    bool done = false;
    QObject::connect(&test, &datalinks::ConnectionTest::finished, &loop, [&](const datalinks::TestResult &result) {
        timed.result = result;
        done = true;
        loop.quit();
    });
    QElapsedTimer clock;
    clock.start();
    test.start(properties, timeoutSeconds);
    if (!done)
        loop.exec();
    timed.elapsedMs = clock.elapsed();
    return timed;
}
