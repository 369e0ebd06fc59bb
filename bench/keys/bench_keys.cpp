// Keys typed into a box of the active window, as the window system delivers them, through the
// program's key rules (ProgramApplication, InstallKeyHandling), with more windows open each
// time; the baseline is the same keys with one window open.

#include "BenchTiming.h"
#include "KeyHandling.h"
#include "ProgramApplication.h"

#include <QDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// A record window's like: a menu bar and a few boxes.
std::unique_ptr<QDialog> window()
{
    auto dialog = std::make_unique<QDialog>();
    auto* layout = new QVBoxLayout(dialog.get());
    layout->setMenuBar(new QMenuBar);
    for (int i = 0; i < 12; ++i)
        layout->addWidget(new QLineEdit);
    dialog->show();
    return dialog;
}

// Milliseconds for `keys` letters typed into the first box of the active window.
double typing(std::vector<std::unique_ptr<QDialog>>& open, int keys)
{
    QDialog* active = open.back().get();
    active->activateWindow();
    if (!QTest::qWaitForWindowActive(active))
        std::fprintf(stderr, "the window did not become active\n");
    auto* box = active->findChild<QLineEdit*>();
    box->setFocus();
    return bench::timed([&] {
        for (int i = 0; i < keys; ++i) {
            QTest::keyClick(active->windowHandle(), Qt::Key_A, Qt::NoModifier);
            if (box->text().size() > 1000)
                box->clear();
        }
    });
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ProgramApplication app(argc, argv);
    InstallKeyHandling();
    const bench::Arguments args = bench::parseArguments(argc, argv, {30, 100}, 5);
    constexpr int kKeys = 2000;

    std::vector<std::unique_ptr<QDialog>> open;
    open.push_back(window());
    std::vector<double> alone;
    for (int r = 0; r < args.repetitions; ++r)
        alone.push_back(typing(open, kKeys));

    std::printf("%d keys typed, with the windows open\n", kKeys);
    bench::printHeader("ms");
    for (const int windows : args.sizes) {
        while (int(open.size()) < windows)
            open.push_back(window());
        bench::Times times;
        times.baseline = alone;
        for (int r = 0; r < args.repetitions; ++r)
            times.program.push_back(typing(open, kKeys));
        const QByteArray name = QByteArray::number(windows) + " windows open (baseline: one)";
        bench::printRow(name.constData(), times);
    }
    return 0;
}
