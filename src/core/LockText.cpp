#include "LockText.h"

#include "ProgramState.h"

#include <QByteArrayView>
#include <QDir>
#include <QList>
#include <QSysInfo>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace {

using Reading = LockText::Reading;
using Holder = LockText::Holder;

// The lines of a lock's text, in the order it holds them.
enum Line
{
    ProcessId,
    Program,
    Host,
    Machine,
    kLines
};

// A process id is a pid_t, 32 bits: at most ten digits.
constexpr qsizetype kProcessIdDigits = 10;
// What Linux keeps as the machine's id: 32 lowercase hexadecimal digits.
constexpr qsizetype kMachineIdDigits = 32;

QByteArray programName()
{
    return ProgramState::applicationTitle().toUtf8();
}

bool isContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

// The bytes without the beginning of a character that a cut left at their end.
QByteArrayView withoutCutEnd(QByteArrayView bytes)
{
    // The first byte of a character says how many bytes it takes.
    for (qsizetype at = bytes.size() - 1; at >= 0 && at >= bytes.size() - 4; --at) {
        if (isContinuation(bytes.at(at)))
            continue;
        const auto first = static_cast<unsigned char>(bytes.at(at));
        const qsizetype length = first >= 0xf0 ? 4 : first >= 0xe0 ? 3 : first >= 0xc0 ? 2 : 1;
        return bytes.size() - at < length ? bytes.first(at) : bytes;
    }
    return bytes;
}

// The bytes without the end of a character that a cut left at their beginning.
QByteArrayView withoutCutBeginning(QByteArrayView bytes)
{
    qsizetype skipped = 0;
    while (skipped < 3 && skipped < bytes.size() && isContinuation(bytes.at(skipped)))
        ++skipped;
    return bytes.sliced(skipped);
}

// Lines of UTF-8 text, without control characters.
bool isText(QByteArrayView bytes)
{
    const bool printable = std::none_of(bytes.begin(), bytes.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u < 0x20 && c != '\n') || u == 0x7f;
    });
    return printable && bytes.isValidUtf8();
}

bool isDigits(QByteArrayView part, const char* digits)
{
    return std::all_of(part.begin(), part.end(),
                       [digits](char c) { return c != '\0' && std::strchr(digits, c); });
}

// A process id, or its beginning.
bool isProcessId(QByteArrayView part)
{
    return !part.isEmpty() && part.size() <= kProcessIdDigits && part.front() != '0' &&
           isDigits(part, "0123456789");
}

bool isMachineId(QByteArrayView part)
{
    return part.size() == kMachineIdDigits && isDigits(part, "0123456789abcdef");
}

// A host's name, or a part of it that cuts may have begun and ended inside a character: a
// word in UTF-8, as the systems name computers, without spaces or control characters.
bool isHostPart(QByteArrayView part, bool cutBeginning, bool cutEnd)
{
    if (cutBeginning)
        part = withoutCutBeginning(part);
    if (cutEnd)
        part = withoutCutEnd(part);
    if (!part.isValidUtf8())
        return false;
    const QList<uint> characters = QString::fromUtf8(part).toUcs4();
    return std::none_of(characters.begin(), characters.end(), [](uint c) {
        return QChar::isSpace(c) || QChar::category(c) == QChar::Other_Control;
    });
}

// The shortest and the longest a line of a lock can be; -1 for no limit.
constexpr std::array<std::pair<qsizetype, qsizetype>, kLines> kLineLengths{
    {{1, kProcessIdDigits}, {12, 12}, {0, -1}, {0, kMachineIdDigits}}};

// Whether a line of a lock can hold part from its byte at on: up to the line's end where
// whole, or up to where a cut stopped the text.
bool holds(Line line, QByteArrayView part, qsizetype at, bool whole)
{
    const qsizetype reach = at + part.size();
    switch (line) {
    case ProcessId:
        return reach <= kProcessIdDigits && (!whole || reach > 0) && isDigits(part, "0123456789") &&
               (at > 0 || !part.startsWith('0'));
    case Program: {
        const QByteArray program = programName();
        return reach <= program.size() && (!whole || reach == program.size()) &&
               QByteArrayView(program).sliced(at, part.size()) == part;
    }
    case Host:
        return isHostPart(part, at > 0, !whole);
    case Machine:
        return isDigits(part, "0123456789abcdef") &&
               (whole ? reach == 0 || reach == kMachineIdDigits : reach <= kMachineIdDigits);
    case kLines:
        break;
    }
    return false;
}

// Whether tail can be what an earlier, longer lock held from its byte from on, left after a
// lock of that length written over it: up to the earlier lock's end, or up to where a power
// cut stopped its writing. It may begin and end at any byte, inside a character too.
bool isTailOfALock(QByteArrayView tail, qsizetype from)
{
    QList<QByteArrayView> parts;
    for (qsizetype begin = 0;;) {
        const qsizetype end = tail.indexOf('\n', begin);
        parts << tail.sliced(begin, (end < 0 ? tail.size() : end) - begin);
        if (end < 0)
            break;
        begin = end + 1;
    }
    const qsizetype lineEnds = parts.size() - 1;
    // Where the line that holds the tail's first byte begins, as far as the lengths of the
    // lines before it allow; -1 for no limit.
    qsizetype earliest = 0;
    qsizetype latest = 0;
    for (int first = ProcessId; first < kLines && first + lineEnds <= kLines; ++first) {
        const auto line = Line(first);
        const auto [shortest, longest] = kLineLengths.at(first);
        // The tail's first part begins that far into its line. A line of no limit holds a
        // part alike from every byte after its first.
        const qsizetype lowest = latest < 0 ? 0 : std::max<qsizetype>(0, from - latest);
        const qsizetype highest = std::min(from - earliest, longest < 0 ? lowest + 1 : longest);
        bool fits = false;
        for (qsizetype at = lowest; !fits && at <= highest; ++at)
            fits = holds(line, parts.first(), at, lineEnds > 0);
        for (qsizetype part = 1; fits && part < lineEnds; ++part)
            fits = holds(Line(first + part), parts.at(part), 0, true);
        // The earlier lock ended with its last line end, or a cut stopped it inside a line.
        if (fits && lineEnds > 0) {
            fits = first + lineEnds == kLines
                       ? parts.last().isEmpty()
                       : holds(Line(first + lineEnds), parts.last(), 0, false);
        }
        if (fits)
            return true;
        earliest += shortest + 1;
        latest = latest < 0 || longest < 0 ? -1 : latest + longest + 1;
    }
    return false;
}

Reading held(Holder holder, QByteArrayView host = {}, bool wholeHost = true)
{
    return {holder, QString::fromUtf8(host), wholeHost};
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

LockText::Computer LockText::Computer::current()
{
    return named(QSysInfo::machineHostName().toUtf8(), QSysInfo::machineUniqueId());
}

LockText::Computer LockText::Computer::named(const QByteArray& host, const QByteArray& idRead)
{
    // Qt hands on the first bytes of the system's file as they are: one that does not hold an
    // id ("uninitialized" before the first boot is done, or nothing) holds none.
    return {host, isMachineId(idRead) ? idRead : QByteArray()};
}

QByteArray LockText::of(qint64 pid, const Computer& computer)
{
    return QByteArray::number(pid) + '\n' + programName() + '\n' + computer.host + '\n' +
           computer.machineId + '\n';
}

LockText::Reading LockText::read(const QByteArray& text, const Computer& here)
{
    if (text.size() > kLongest)
        return held(Holder::NotALock);
    // The zeros that a power cut leaves where a text was not yet on the disk, and after a
    // whole text those of an earlier file that a kill kept it from cutting off.
    QByteArrayView bytes(text);
    while (bytes.endsWith('\0'))
        bytes.chop(1);
    if (bytes.isEmpty())
        return held(Holder::None);

    // The whole lines of a lock, then what follows them: the line that a cut ended, or after
    // a whole text, the tail of an earlier, longer one.
    QList<QByteArrayView> lines;
    qsizetype next = 0;
    for (qsizetype end = 0; lines.size() < kLines && (end = bytes.indexOf('\n', next)) >= 0;
         next = end + 1)
        lines << bytes.sliced(next, end - next);
    const QByteArrayView rest = bytes.sliced(next);
    // After a whole lock, only what an earlier, longer one can have left there.
    const bool readable = lines.size() == kLines ? isText(bytes.first(next)) &&
                                                       (rest.isEmpty() || isTailOfALock(rest, next))
                                                 : isText(withoutCutEnd(bytes));
    if (!readable || !isProcessId(lines.isEmpty() ? rest : lines.first()))
        return held(Holder::NotALock);
    if (lines.isEmpty())
        return held(Holder::None);

    const QByteArray program = programName();
    if (lines.size() == 1)
        return held(QByteArrayView(program).startsWith(rest) ? Holder::None : Holder::NotALock);
    if (lines.at(1) != program)
        return held(Holder::NotALock);
    if (lines.size() == 2) {
        if (QByteArrayView(here.host).startsWith(rest))
            return held(Holder::None);
        return held(Holder::CutElsewhere, withoutCutEnd(rest), false);
    }

    // A computer keeps its machine id when it is renamed; another computer of the same name
    // (a copy of this one's system) has an id of its own, and so has this computer once its
    // system is installed anew. Where a text or this computer has none, the host decides.
    const QByteArrayView host = lines.at(2);
    const bool sameHost = host == here.host;
    if (lines.size() == 3) {
        // Under another name only the whole id, which every computer writes at one length,
        // tells this computer: its beginning may be another computer's.
        if (!sameHost) {
            const bool renamed = !here.machineId.isEmpty() && rest == here.machineId;
            return renamed ? held(Holder::None) : held(Holder::CutElsewhere, host);
        }
        const bool sameMachine = here.machineId.isEmpty() || here.machineId.startsWith(rest);
        return sameMachine ? held(Holder::None) : held(Holder::SameHostName, host);
    }
    const QByteArrayView machine = lines.at(3);
    if (machine.isEmpty() || here.machineId.isEmpty())
        return sameHost ? held(Holder::None) : held(Holder::AnotherComputer, host);
    if (machine == here.machineId)
        return held(Holder::None);
    return held(sameHost ? Holder::SameHostName : Holder::AnotherComputer, host);
}

QString LockText::refusal(const Reading& reading, const QString& lockFile, const QString& folder)
{
    const QString file = shown(lockFile);
    switch (reading.holder) {
    case Holder::None:
        break;
    case Holder::AnotherComputer:
        return QStringLiteral("The lock file %1 says that the program is running on the computer "
                              "\"%2\", which uses the same program folder.\n\nIf the program is "
                              "not running there, remove the file %1, then start the program "
                              "again.")
            .arg(file, reading.host);
    case Holder::SameHostName:
        return QStringLiteral("The lock file %1 was written by the program on a computer named "
                              "\"%2\", as this one is, but with another machine id: another "
                              "computer of that name that uses the same program folder (a copy "
                              "of this computer's system), or this computer before its system "
                              "was installed anew.\n\nIf the program is not running on another "
                              "computer named \"%2\", remove the file %1, then start the program "
                              "again.")
            .arg(file, reading.host);
    case Holder::CutElsewhere: {
        const QString computer =
            reading.wholeHost
                ? QStringLiteral("the computer \"%1\"").arg(reading.host)
                : QStringLiteral("a computer whose name begins with \"%1\"").arg(reading.host);
        return QStringLiteral("The lock file %1 holds the beginning of a lock of %2, which uses "
                              "the same program folder: the program may be starting there, or "
                              "that computer stopped while the program was starting.\n\nIf the "
                              "program is not running on that computer, remove the file %1, then "
                              "start the program again.")
            .arg(file, computer);
    }
    case Holder::NotALock:
        return QStringLiteral("The lock file %1, which keeps the program from running twice, "
                              "holds something other than the program's lock: it may be a file "
                              "of yours that was saved under its name. It is kept as it is.\n\n"
                              "Move %1 out of the program folder %2 (keep it where you need it), "
                              "then start the program again.")
            .arg(file, shown(folder));
    }
    return QString();
}
