#include "Shot.h"

#include "ui/components/Button.h"
#include "ui/components/Picker.h"
#include "ui/components/ScrollPane.h"
#include "ui/components/Switch.h"
#include "ui/shell/HistoryList.h"
#include "ui/shell/LibraryListView.h"
#include "ui/shell/RecentList.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>

namespace clipwren::test {
namespace {

using namespace Qt::StringLiterals;

const QString usualTitle = u"Building a tide clock from scratch"_s;
const QString longTitle =
    u"A very long title that goes on and on, about the patient building of a clock that tells "
    "the tides of a harbour in the north, with every wheel cut by hand and every mistake kept"_s;
const QString rightToLeftTitle = u"بناء ساعة المد والجزر من الصفر في ورشة الميناء"_s;
const QString longFailure =
    u"unable to download webpage: HTTP Error 503: Service Unavailable (caused by a server that is "
    "busy); https://video.example/api/v1/player?key=AIzaSyAO_FJ2SlqU8Q4STEHLGCilw_Y9_11qcW8"_s;

const QString waitForever = u"exec sleep 600"_s;

void confirming(SampleWindow &s)
{
    s.lookUp();
    s.settle([&] { return s.downloader()->phase() == Phase::confirming; });
}

void scrollToEnd(SampleWindow &s)
{
    QScrollBar *bar = s.window().findChild<ScrollPane *>()->verticalScrollBar();
    bar->setValue(bar->maximum());
    s.settle();
}

/// Presses the button of that name, in the language of the window.
void press(SampleWindow &s, const QString &name)
{
    bool isThere = false;
    for (Button *button : s.window().findChildren<Button *>()) {
        if (button->text() != name && button->accessibleName() != name)
            continue;
        isThere = true;
        button->click();
    }
    s.settle([&] { return isThere; });
}

LibraryListView &recents(SampleWindow &s)
{
    return s.window().content().sidebar().recentList().view();
}

void openRowMenu(SampleWindow &s, LibraryListView &list)
{
    list.openMenu(list.model()->index(1, 0), list.mapToGlobal(QPoint(100, 60)));
    s.settle();
}

void chooseFromMenu(SampleWindow &s, const QString &text)
{
    for (QAction *action : s.window().content().menu().actions()) {
        if (action->text() == text)
            action->trigger();
    }
    s.settle([&] { return !s.inFront().isEmpty(); });
}

/// Brings the keyboard there as the Tab key does.
template <typename Control> void focus(SampleWindow &s)
{
    s.window().activateWindow();
    s.settle([&] { return s.window().isActiveWindow(); });
    s.window().findChild<Control *>()->setFocus(Qt::TabFocusReason);
    s.settle();
}

} // namespace

QList<Shot> allShots()
{
    const auto ready = [](SampleWindow &sample) { sample.makeReady(); };
    return {
        {u"setup"_s, usualTitle, [](SampleWindow &s) { s.hideTool(u"yt-dlp"_s); }},
        {u"input"_s, usualTitle, [](SampleWindow &) {}},
        {u"fetching"_s, usualTitle,
         [](SampleWindow &s) {
             s.fake().onLookup(u"echo '[site] abc: Downloading webpage' >&2; "_s + waitForever);
             s.lookUp();
             s.settle();
         }},
        {u"invalid-address"_s, usualTitle,
         [](SampleWindow &s) {
             s.downloader()->setUrlText(u"nonsense"_s);
             s.downloader()->fetchInfo(false);
             s.settle();
         }},
        {u"fetch-failed"_s, usualTitle,
         [](SampleWindow &s) {
             s.fake().onLookup(u"echo 'ERROR: [site] abc: Video unavailable' >&2; exit 1"_s);
             s.lookUp();
             s.settle([&] { return s.downloader()->fetchError().has_value(); });
         }},
        {u"logs"_s, usualTitle,
         [](SampleWindow &s) {
             s.fake().onLookup(u"seq -f '[debug] line %g of the log' 80 >&2; exit 1"_s);
             s.lookUp();
             s.settle([&] { return s.downloader()->fetchError().has_value(); });
             s.downloader()->setShowLogs(true);
             s.settle();
         }},
        {u"confirming"_s, usualTitle, confirming},
        {u"ready"_s, usualTitle, ready},
        {u"ready-trim"_s, usualTitle,
         [](SampleWindow &s) {
             s.makeReady();
             s.downloader()->setOutputFormatRaw(u"macCompatible"_s);
             s.downloader()->setTrimEnabled(true);
             s.downloader()->setTrimRange(3.1, 7.9);
             s.downloader()->preview().seek(3.1);
             s.settle();
         }},
        {u"downloading"_s, usualTitle,
         [](SampleWindow &s) {
             s.fake().onDownload(u"echo ' 42.0%|| 1.20MiB/s||00:10'; "_s + waitForever);
             s.makeReady();
             s.downloader()->start();
             s.settle([&] { return s.downloader()->downloadProgress() > 0; });
         }},
        {u"download-failed"_s, usualTitle,
         [](SampleWindow &s) {
             s.fake().onDownload(u"echo 'ERROR: unable to download video data' >&2; exit 1"_s);
             s.makeReady();
             s.downloader()->start();
             s.settle([&] { return s.downloader()->errorMessage().has_value(); });
         }},
        {u"done"_s, usualTitle,
         [](SampleWindow &s) {
             s.makeReady();
             // Without the shell's switch to the new record the success card stays.
             s.window().content().detail().disconnect(&s.window().content().selection());
             s.downloader()->start();
             s.settle([&] { return s.downloader()->phase() == Phase::done; });
         }},
        {u"detail"_s, usualTitle, [](SampleWindow &s) { s.showRecord(0); }},
        {u"detail-missing"_s, usualTitle, [](SampleWindow &s) { s.showRecord(2); }},
        {u"history"_s, usualTitle,
         [](SampleWindow &s) {
             s.window().content().sidebar().setTab(SidebarView::Tab::history);
             s.settle();
         }},
        {u"long-title"_s, longTitle, ready},
        {u"right-to-left"_s, rightToLeftTitle, ready},
        {u"empty"_s, usualTitle,
         [](SampleWindow &s) {
             s.fake().store.clear();
             s.settle();
         }},
        {u"empty-history"_s, usualTitle,
         [](SampleWindow &s) {
             s.fake().history.clear();
             s.window().content().sidebar().setTab(SidebarView::Tab::history);
             s.settle();
         }},
        {u"fetch-failed-long"_s, usualTitle,
         [](SampleWindow &s) {
             s.fake().onLookup(u"echo 'ERROR: [site] abc: %1' >&2; exit 1"_s.arg(longFailure));
             s.lookUp();
             s.settle([&] { return s.downloader()->fetchError().has_value(); });
         }},
        {u"download-failed-long"_s, usualTitle,
         [](SampleWindow &s) {
             s.fake().onDownload(u"echo 'ERROR: %1' >&2; exit 1"_s.arg(longFailure));
             s.makeReady();
             s.downloader()->start();
             s.settle([&] { return s.downloader()->errorMessage().has_value(); });
         }},
        {u"confirming-long-title"_s, longTitle, confirming},
        {u"confirming-right-to-left"_s, rightToLeftTitle, confirming},
        {u"ready-trim-end"_s, usualTitle,
         [](SampleWindow &s) {
             s.makeReady();
             s.downloader()->setTrimEnabled(true);
             s.settle();
             scrollToEnd(s);
         }},
        {u"picker"_s, usualTitle,
         [](SampleWindow &s) {
             s.makeReady();
             s.window().findChild<Picker *>()->showPopup();
         }},
        {u"detail-end"_s, usualTitle,
         [](SampleWindow &s) {
             s.showRecord(0);
             scrollToEnd(s);
         }},
        {u"detail-long-title"_s, usualTitle,
         [](SampleWindow &s) {
             s.fake().onProbe(u"vp9"_s, 2160);
             s.addRecord(longTitle);
             s.showRecord(0);
         }},
        {u"detail-right-to-left"_s, usualTitle,
         [](SampleWindow &s) {
             s.fake().onProbe(u"hevc"_s, 2160);
             s.addRecord(rightToLeftTitle);
             s.showRecord(0);
         }},
        {u"detail-unreadable"_s, usualTitle,
         [](SampleWindow &s) {
             s.fake().tools.add(u"ffprobe"_s, u"echo 'moov atom not found' >&2; exit 1"_s);
             s.showRecord(0);
             scrollToEnd(s);
         }},
        {u"reencoding"_s, usualTitle,
         [](SampleWindow &s) {
             s.fake().onConvert(waitForever);
             openRowMenu(s, recents(s));
             QApplication::activePopupWidget()->actions().at(2)->trigger();
             QApplication::activePopupWidget()->close();
         }},
        {u"row-menu"_s, usualTitle, [](SampleWindow &s) { openRowMenu(s, recents(s)); }},
        {u"history-menu"_s, usualTitle,
         [](SampleWindow &s) {
             s.window().content().sidebar().setTab(SidebarView::Tab::history);
             s.settle();
             openRowMenu(s, s.window().content().sidebar().historyList().view());
         }},
        {u"window-menu"_s, usualTitle, [](SampleWindow &s) { press(s, TopBar::tr("Menu")); }},
        {u"clear-recents"_s, usualTitle,
         [](SampleWindow &s) { press(s, RecentList::tr("Clear Recents")); }},
        {u"about"_s, usualTitle,
         [](SampleWindow &s) { chooseFromMenu(s, MainWindow::tr("About Clipwren")); }},
        {u"shortcuts"_s, usualTitle,
         [](SampleWindow &s) { chooseFromMenu(s, MainWindow::tr("Keyboard Shortcuts")); }},
        {u"filter"_s, usualTitle,
         [](SampleWindow &s) {
             s.window().content().filterList();
             QTest::keyClicks(s.window().focusWidget(), u"clock"_s);
         }},
        {u"stop-question"_s, usualTitle,
         [](SampleWindow &s) {
             s.fake().onDownload(waitForever);
             s.makeReady();
             s.downloader()->start();
             s.settle();
             s.window().content().lookUp(s.fake().store.records().first().sourceURL);
         }},
        {u"focus-row"_s, usualTitle,
         [](SampleWindow &s) {
             s.showRecord(1);
             focus<LibraryListView>(s);
         }},
        {u"focus-field"_s, usualTitle, focus<QLineEdit>},
        {u"focus-switch"_s, usualTitle,
         [](SampleWindow &s) {
             s.makeReady();
             focus<Switch>(s);
         }},
        {u"focus-picker"_s, usualTitle,
         [](SampleWindow &s) {
             s.makeReady();
             focus<Picker>(s);
         }},
    };
}

} // namespace clipwren::test
