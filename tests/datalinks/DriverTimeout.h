#pragma once

#include "ConnectionTest.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>

// Connection tests timed against the login timeout. The helper's own deadline ends a driver that
// ignores the timeout 5 s past it, so a bound on the time can be generous (a loaded machine keeps
// it) and still tell who ended the test.
struct TimedResult
{
    datalinks::TestResult result;
    qint64 elapsedMs = 0;
};

// Past the timeout (and the watchdog's grace, where the watchdog ends the test), what a loaded
// machine may add to starting the helper and loading a driver; with the grace, less than the 5 s
// after which the helper gives up on a driver that ignores the timeout.
constexpr qint64 driverTimeoutMarginMs = 4000;

// A connection test timed from its start to its verdict, with the watchdog's grace given.
inline TimedResult timedTest(const datalinks::PropertyList &properties, int timeoutSeconds, int graceMilliseconds)
{
    datalinks::ConnectionTest test;
    test.setWatchdogGrace(graceMilliseconds);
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

// Only the driver's own login timeout can end this one: the watchdog waits a minute past it.
inline TimedResult untilTheDriverGivesUp(const datalinks::PropertyList &properties, int timeoutSeconds)
{
    return timedTest(properties, timeoutSeconds, 60000);
}

// With the program's own grace: for a driver that ignores the timeout, the watchdog ends the
// test, before the helper's deadline would.
inline TimedResult untilTheWatchdogEndsIt(const datalinks::PropertyList &properties, int timeoutSeconds)
{
    return timedTest(properties, timeoutSeconds, datalinks::watchdogGraceMilliseconds);
}
