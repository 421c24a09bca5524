// Times a whole Download of a 60 KB image into an emulated family-2 chip that sends its bytes
// at the line's rate, for each highest rate given (default 115200 and 9600, 8N1), and prints
// the wall time, the payload rate and that rate as a share of the line's limit (baud / 10).
//
//     bench_download [rate ...]
#include "support/run_fixture.h"
#include "support/stage_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <cstdio>

namespace {

constexpr int image_size = 60 * 1024;

// A family-2 chip whose application area takes the whole image.
FamilyProfile large_family2_chip()
{
    FamilyProfile chip = profile_for(2);
    chip.profile.id = QByteArray("\xF1\x10", 2);
    chip.model = QStringLiteral("QVX32K845JT+");
    return chip;
}

// One download at the highest rate; false when it did not end with the image in the chip.
bool bench(const QString &rate)
{
    const FamilyProfile chip = large_family2_chip();
    BootLoaderEmulator line(chip.profile);
    line.set_pacing(true);
    RunFixture f(chip, line);
    f.set_highest_rate(rate);
    const QByteArray image = pattern(image_size);
    f.load_program(image);

    QElapsedTimer wall;
    wall.start();
    f.run.comDownload_Click(0);
    const double seconds = wall.elapsed() / 1000.0;

    const bool programmed = line.flash().left(image_size) == image
            && f.text(QStringLiteral("txtWrite_OK_Count")) == QLatin1String(" 1");
    const double bytes_per_second = image_size / seconds;
    const double line_limit = rate.toDouble() / 10;
    std::printf("%7s Bd: %8.2f s  %9.0f B/s  %5.1f %% of %.0f B/s%s\n", qPrintable(rate), seconds,
                bytes_per_second, 100 * bytes_per_second / line_limit, line_limit,
                programmed ? "" : "  (FAILED)");
    if (!programmed)
        std::printf("%s\n", qPrintable(f.pane.lines().join(QLatin1Char('\n'))));
    std::fflush(stdout);
    return programmed;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList rates = app.arguments().mid(1);
    if (rates.isEmpty())
        rates = {QStringLiteral("115200"), QStringLiteral("9600")};
    std::printf("Download of %d bytes into a family-2 chip, bytes paced at the line rate (8N1)\n",
                image_size);
    bool all = true;
    for (const QString &rate : std::as_const(rates))
        all = bench(rate) && all;
    return all ? 0 : 1;
}
