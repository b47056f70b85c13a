/*
 * Checks how a display is chosen and reported before a QApplication exists, mostly with the
 * environment and the connection attempt replaced by fakes. environmentOf turns a row's variables
 * into a DisplayEnvironment, and a lambda answers the probe from the row's list of reachable
 * displays. Such inputs run through the platform candidates, the error message, the display found
 * and the input-method choice. The last two tests use the real probes: one on targets that nobody
 * serves, the other on a private X server, where probing, setting a mark, reading it and releasing
 * must happen in that order.
 */
#include "DisplayCheck.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>

using cli::DisplayEnvironment;

namespace {
using Variables = QHash<QByteArray, QByteArray>;

// A name missing from the table reads as an empty QByteArray, because QHash::value returns a
// default-constructed one, so a row leaves a variable out to mean unset. An empty platform or
// display stands for an option that was not given.
DisplayEnvironment environmentOf(const Variables &variables, const QString &platform = {}, const QString &display = {})
{
    DisplayEnvironment environment;
    environment.platformOption = platform;
    environment.displayOption = display;
    // The table is captured by value because the function object outlives this call, and the
    // caller's hash may be a temporary.
    environment.variable = [variables](const char *name) { return variables.value(name); };
    return environment;
}
} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. Rename both together, or QFETCH finds no columns.
class TestDisplayCheck : public QObject
{
    Q_OBJECT

private slots:
    // Which platforms Qt will try, in its order.
    void followsQtsChoiceOfPlatform_data()
    {
        // Values streamed into a row must follow the column order and types, and QFETCH must
        // repeat the same name and type. A mismatch shows up only when the test runs.
        QTest::addColumn<Variables>("variables");
        QTest::addColumn<QString>("platformOption");
        QTest::addColumn<QStringList>("candidates");

        QTest::newRow("nothing set: X11") << Variables{} << QString() << QStringList{"xcb"};
        QTest::newRow("a Wayland session: Wayland, then X11")
            << Variables{{"XDG_SESSION_TYPE", "wayland"}} << QString() << QStringList{"wayland", "xcb"};
        QTest::newRow("WAYLAND_DISPLAY set: Wayland, then X11")
            << Variables{{"WAYLAND_DISPLAY", "wayland-1"}} << QString() << QStringList{"wayland", "xcb"};
        QTest::newRow("QT_QPA_PLATFORM overrides the session")
            << Variables{{"QT_QPA_PLATFORM", "offscreen"}, {"WAYLAND_DISPLAY", "wayland-1"}} << QString()
            << QStringList{"offscreen"};
        // The list is split at ';' and each entry keeps only what stands before ':', so
        // "wayland:foo=1;xcb" gives "wayland" and "xcb".
        QTest::newRow("QT_QPA_PLATFORM as a list, with a plugin's options")
            << Variables{{"QT_QPA_PLATFORM", "wayland:foo=1;xcb"}} << QString() << QStringList{"wayland", "xcb"};
        QTest::newRow("-platform overrides QT_QPA_PLATFORM")
            << Variables{{"QT_QPA_PLATFORM", "xcb"}} << "offscreen" << QStringList{"offscreen"};
    }

    void followsQtsChoiceOfPlatform()
    {
        QFETCH(Variables, variables);
        QFETCH(QString, platformOption);
        QFETCH(QStringList, candidates);
        QCOMPARE(cli::platformCandidates(environmentOf(variables, platformOption)), candidates);
    }

    // Whether the program may go on to make its QApplication; when not, the one line names the
    // variable it looked at and says how to run headless.
    void saysWhyThereIsNoDisplay_data()
    {
        QTest::addColumn<Variables>("variables");
        QTest::addColumn<QString>("displayOption");
        QTest::addColumn<QStringList>("answering"); // what the probe reaches: "platform display"
        QTest::addColumn<QStringList>("named");     // in the message; empty: no problem

        // The socket path expected when WAYLAND_DISPLAY is a relative name: XDG_RUNTIME_DIR
        // "/run/user/1", a slash, then "wayland-0".
        const QString socket = QStringLiteral("/run/user/1/wayland-0");
        QTest::newRow("DISPLAY answers") << Variables{{"DISPLAY", ":0"}} << QString() << QStringList{"xcb :0"}
                                         << QStringList();
        QTest::newRow("DISPLAY unset") << Variables{} << QString() << QStringList() << QStringList{"DISPLAY is not set"};
        // Only "xcb :0" is reachable, so the probe for "xcb :99" fails. The message must show the
        // name in quotes as well as the variable it came from.
        QTest::newRow("DISPLAY names a server that does not answer")
            << Variables{{"DISPLAY", ":99"}} << QString() << QStringList{"xcb :0"} << QStringList{"\":99\"", "DISPLAY"};
        // Display :0 would answer, so a fallback to DISPLAY would hide the failure of :5. The
        // message has to blame the option, not the variable.
        QTest::newRow("-display overrides DISPLAY")
            << Variables{{"DISPLAY", ":0"}} << ":5" << QStringList{"xcb :0"} << QStringList{"\":5\"", "-display"};
        QTest::newRow("-display reaches a server although DISPLAY is unset")
            << Variables{} << ":5" << QStringList{"xcb :5"} << QStringList();
        // Nothing is reachable in this row, so a check that depended on the probe's answer would
        // report a problem.
        QTest::newRow("offscreen needs no display")
            << Variables{{"QT_QPA_PLATFORM", "offscreen"}} << QString() << QStringList() << QStringList();
        QTest::newRow("a platform only Qt can judge is left to Qt")
            << Variables{{"QT_QPA_PLATFORM", "linuxfb"}} << QString() << QStringList() << QStringList();
        QTest::newRow("Wayland answers")
            << Variables{{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_RUNTIME_DIR", "/run/user/1"}} << QString()
            << QStringList{"wayland " + socket} << QStringList();
        // Wayland is tried first and fails; that failure must not be reported once "xcb :0"
        // answers.
        QTest::newRow("Wayland gone, X11 answers")
            << Variables{{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_RUNTIME_DIR", "/run/user/1"}, {"DISPLAY", ":0"}}
            << QString() << QStringList{"xcb :0"} << QStringList();
        QTest::newRow("neither Wayland nor X11: both named")
            << Variables{{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_RUNTIME_DIR", "/run/user/1"}} << QString()
            << QStringList() << QStringList{"WAYLAND_DISPLAY", "DISPLAY is not set"};
        // QT_QPA_PLATFORM limits the candidates to Wayland, so X11 cannot rescue the row: it
        // passes only if "/tmp/w" is probed exactly as given.
        QTest::newRow("an absolute WAYLAND_DISPLAY needs no runtime folder")
            << Variables{{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "/tmp/w"}} << QString()
            << QStringList{"wayland /tmp/w"} << QStringList();
        QTest::newRow("Wayland without a runtime folder")
            << Variables{{"QT_QPA_PLATFORM", "wayland"}} << QString() << QStringList() << QStringList{"XDG_RUNTIME_DIR"};
        // A lone ';' leaves no platform name after splitting. The result is a problem that names
        // the variable, not a silent return to the default platform.
        QTest::newRow("QT_QPA_PLATFORM names nothing") << Variables{{"QT_QPA_PLATFORM", ";"}} << QString()
                                                      << QStringList() << QStringList{"QT_QPA_PLATFORM"};
    }

    void saysWhyThereIsNoDisplay()
    {
        QFETCH(Variables, variables);
        QFETCH(QString, displayOption);
        QFETCH(QStringList, answering);
        QFETCH(QStringList, named);

        QStringList probed;
        // Platform and display are joined by one space to match the table's entries: "xcb" and
        // ":99" become "xcb :99", which is not in {"xcb :0"}, so the answer is false.
        const auto probe = [&](const QString &platform, const QString &display) {
            probed.append(platform + u' ' + display);
            return answering.contains(platform + u' ' + display);
        };
        const std::optional<QString> problem = cli::displayProblem(environmentOf(variables, {}, displayOption), probe);
        if (named.isEmpty()) {
            // The message argument may be evaluated even when the check passes, so value_or keeps
            // an empty optional from being dereferenced.
            QVERIFY2(!problem, qPrintable(problem.value_or(QString())));
            return;
        }
        // A failing QVERIFY returns from the test, which is what allows the lines below to
        // dereference problem.
        QVERIFY(problem);
        QVERIFY2(!problem->contains(u'\n'), qPrintable(*problem));
        for (const QString &part : named)
            QVERIFY2(problem->contains(part), qPrintable(*problem));
        // Only window modes look for a display: xvfb-run gives their windows one that tools can
        // drive, while offscreen would leave a window nobody can answer, waiting for ever.
        QVERIFY2(problem->contains(QStringLiteral("xvfb-run")), qPrintable(*problem));
        QVERIFY2(!problem->contains(QStringLiteral("offscreen")), qPrintable(*problem));
    }

    // Which display Qt connects to: the platform, and the display name or socket it is told.
    void findsTheDisplayQtWillUse_data()
    {
        QTest::addColumn<Variables>("variables");
        QTest::addColumn<QStringList>("answering");
        QTest::addColumn<QString>("platform"); // empty: none found
        QTest::addColumn<QString>("display");

        // Both a Wayland socket and an X11 display are configured here, so the rows that share it
        // differ only in what answers.
        const Variables waylandSession{{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_RUNTIME_DIR", "/run/user/1"}, {"DISPLAY", ":0"}};
        // Both displays answer, so the order of the candidates alone decides the result.
        QTest::newRow("Wayland first in a Wayland session")
            << waylandSession << QStringList{"wayland /run/user/1/wayland-0", "xcb :0"} << "wayland"
            << "/run/user/1/wayland-0";
        QTest::newRow("X11 when the compositor is gone") << waylandSession << QStringList{"xcb :0"} << "xcb" << ":0";
        // A result without a display name is still a result: the platform is filled and the
        // display is empty, unlike "nothing answers", where no value comes back at all.
        QTest::newRow("offscreen, with no display named")
            << Variables{{"QT_QPA_PLATFORM", "offscreen"}} << QStringList() << "offscreen" << QString();
        QTest::newRow("nothing answers") << waylandSession << QStringList() << QString() << QString();
    }

    void findsTheDisplayQtWillUse()
    {
        QFETCH(Variables, variables);
        QFETCH(QStringList, answering);
        QFETCH(QString, platform);
        QFETCH(QString, display);
        const auto probe = [&](const QString &name, const QString &where) { return answering.contains(name + u' ' + where); };
        const std::optional<cli::ReachableDisplay> found = cli::reachableDisplay(environmentOf(variables), probe);
        // Presence is compared first, so a row that expects nothing fails here if something is
        // found, and the fields are read only when there is a value.
        QCOMPARE(found.has_value(), !platform.isEmpty());
        if (found) {
            QCOMPARE(found->platform, platform);
            QCOMPARE(found->display, display);
        }
    }

    // Qt's compose input method is asked for only on a Wayland compositor that has no seat, and
    // only when nothing else was asked for; the seat is asked about only where it matters.
    void asksForComposeOnlyWithoutSeat_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QByteArray>("imModule");
        QTest::addColumn<int>("seat"); // the probe's answer: 1 a seat, 0 none, -1 cannot tell
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QByteArray>("chosen"); // empty: Qt's own choice stays

        // A bare string literal is stored as a QString, so values for the QByteArray columns have
        // to be wrapped explicitly.
        QTest::newRow("Wayland without a seat") << "wayland" << QByteArray() << 0 << true << QByteArray("compose");
        QTest::newRow("Wayland with a seat keeps the compositor's input method")
            << "wayland" << QByteArray() << 1 << true << QByteArray();
        QTest::newRow("a compositor that cannot be asked is left to Qt")
            << "wayland" << QByteArray() << -1 << true << QByteArray();
        // The value "wayland" gets the same treatment as no value: the seat is asked about and
        // "compose" replaces it. A different name, such as "ibus" below, ends the decision before
        // the probe.
        QTest::newRow("QT_IM_MODULE=wayland without a seat still crashes Qt: replaced")
            << "wayland" << QByteArray("wayland") << 0 << true << QByteArray("compose");
        QTest::newRow("an input method asked for is kept")
            << "wayland" << QByteArray("ibus") << 0 << false << QByteArray();
        // The seat value 0 would lead to "compose" on Wayland, so an empty result here shows that
        // the platform is considered first.
        QTest::newRow("X11 is never asked") << "xcb" << QByteArray() << 0 << false << QByteArray();
        QTest::newRow("offscreen is never asked") << "offscreen" << QByteArray() << 0 << false << QByteArray();
    }

    void asksForComposeOnlyWithoutSeat()
    {
        QFETCH(QString, platform);
        QFETCH(QByteArray, imModule);
        QFETCH(int, seat);
        QFETCH(bool, asked);
        QFETCH(QByteArray, chosen);
        Variables variables;
        if (!imModule.isEmpty())
            variables.insert("QT_IM_MODULE", imModule);
        const QString socket = QStringLiteral("/run/user/1/wayland-0");
        QStringList probed;
        // Records each path it is asked about, then maps the row's number to three answers: -1 to
        // no value, 0 to false, 1 to true. Folding -1 into false would lose the difference between
        // "no seat" and "cannot tell".
        const auto offersSeat = [&](const QString &where) -> std::optional<bool> {
            probed.append(where);
            if (seat < 0)
                return std::nullopt;
            return seat == 1;
        };
        const std::optional<QByteArray> inputMethod = cli::inputMethodWithoutSeat(
            environmentOf(variables), cli::ReachableDisplay{platform, platform == u"wayland" ? socket : QString()},
            offersSeat);
        // No value and an empty value compare alike here; both stand for leaving Qt's choice in
        // place.
        QCOMPARE(inputMethod.value_or(QByteArray()), chosen);
        // Comparing the whole list checks that the probe ran exactly once with the socket path, or
        // not at all.
        QCOMPARE(probed, asked ? QStringList{socket} : QStringList());
    }

    // The real probe on displays that cannot answer: no X server listens on display 65000, and
    // a path that is no socket takes no Wayland connection.
    void realProbeFindsNothingWhereNothingListens()
    {
        // The targets are passed in directly instead of being read from the session, so a desktop
        // running on the test machine is not what gets probed.
        QVERIFY(!cli::probeDisplay(QStringLiteral("xcb"), QStringLiteral(":65000")));
        QVERIFY(!cli::probeDisplay(QStringLiteral("wayland"), QStringLiteral("/nonexistent/wayland-0")));
        QVERIFY(!cli::waylandOffersSeat(QStringLiteral("/nonexistent/wayland-0")));
    }

    // An X server resets when its last client leaves, and a connection made during the reset
    // fails (Qt then aborts). The probe holds its connection until released, so the server the
    // program starts on never resets between the probe and Qt. Seen from outside: a property set
    // on the root window by a client that then leaves survives while the probe is held.
    void probeHoldsTheServerUntilReleased()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
            QSKIP("needs Xvfb and xprop");
        // The upper bound is excluded, giving 30000 to 59999. A random number makes a clash with
        // another server or a parallel test run unlikely.
        const QString display = u':' + QString::number(QRandomGenerator::global()->bounded(30000, 60000));
        // If a check below fails and returns early, the QProcess destructor kills the server.
        QProcess server;
        server.start(QStringLiteral("Xvfb"), {display, QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QVERIFY(server.waitForStarted());
        const QDeadlineTimer deadline(15000);
        bool answered = false;
        // A started process may not accept connections yet, so the probe is repeated about every
        // 20 ms until it succeeds, 15 seconds pass or the server exits. qWait runs the event loop,
        // which lets QProcess notice an exit. The successful attempt is the connection held for
        // the rest of the test.
        while (!(answered = cli::probeDisplay(QStringLiteral("xcb"), display)) && !deadline.hasExpired()
               && server.state() == QProcess::Running)
            QTest::qWait(20);
        QVERIFY2(answered, "the private X server never answered");

        // Each call is a separate client that connects, does its work and leaves. Error output is
        // appended so that a failed call explains itself in the final message.
        const auto xprop = [&display](const QStringList &arguments) {
            QProcess client;
            client.start(QStringLiteral("xprop"), QStringList{QStringLiteral("-display"), display, QStringLiteral("-root")} + arguments);
            client.waitForFinished(15000);
            return QString::fromLocal8Bit(client.readAllStandardOutput() + client.readAllStandardError());
        };
        // Format 8s stores the value as an 8-bit string, which xprop prints back in quotes. When
        // this client exits, the probe's connection is what keeps the server from resetting and
        // dropping the property.
        xprop({QStringLiteral("-f"), QStringLiteral("QUORLIN_MARK"), QStringLiteral("8s"), QStringLiteral("-set"),
               QStringLiteral("QUORLIN_MARK"), QStringLiteral("kept")});
        // The mark must be read before the release, since afterwards the server may be left
        // without clients and reset.
        const QString seen = xprop({QStringLiteral("QUORLIN_MARK")});
        cli::releaseDisplayProbe();
        server.terminate();
        server.waitForFinished(10000);
        // Checked only after the release and the shutdown, because a failure returns at once and
        // would skip both.
        QVERIFY2(seen.contains(QStringLiteral("\"kept\"")), qPrintable(seen));
    }
};

// Creates a QCoreApplication rather than a QApplication, so the tests themselves need no display.
QTEST_GUILESS_MAIN(TestDisplayCheck)
#include "tst_displaycheck.moc"
