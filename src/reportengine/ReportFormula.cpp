/*
 * Compiles a report formula's text once into a tree of nodes, then evaluates that tree against a
 * row of column values and a list of parameters. A recursive-descent Parser resolves each field
 * name to a column or parameter index through the Names callbacks and checks each function's
 * argument count, so evaluation never looks names up. eval walks the tree, and arithmetic,
 * callFunction and compare give results that depend on the operand types and let null pass
 * through. A value is null when its QVariant is invalid or null. A formula that failed to compile
 * has no root and evaluates to null.
 */
#include "ReportFormula.h"

#include "FieldFormat.h"

#include <QDate>

#include <cmath>
#include <vector>

namespace {

// Literal, Column and Parameter are leaves; Neg and Not take one argument, the binary operators
// take two, and Call takes any number.
enum class Op
{
    Literal,
    Column,
    Parameter,
    Neg,
    Not,
    Add,
    Sub,
    Mul,
    Div,
    Concat,
    Eq,
    Ne,
    Lt,
    Le,
    Gt,
    Ge,
    And,
    Or,
    Call
};

// Bool counts as an integer, so comparing true with 1 takes the integer path and finds them equal.
bool isIntegerType(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool isNumberType(const QVariant& v)
{
    return isIntegerType(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

// Both an invalid QVariant and a typed null QVariant count as null.
bool isNull(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

// Null is false. Text is false when it trims to empty, "0" or "false" in any case, so " False " is
// false and "no" is true. A number is true when it is non-zero. Anything else goes by
// QVariant::toBool.
bool truthy(const QVariant& v)
{
    if (isNull(v))
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        return !(s.isEmpty() || s == QLatin1String("0") || s == QLatin1String("false"));
    }
    if (isNumberType(v))
        return v.toDouble() != 0.0;
    return v.toBool();
}

} // namespace

// Each node owns its arguments, so the root's unique_ptr owns the whole tree; which fields matter
// depends on op.
struct ReportFormula::Node
{
    Op op = Op::Literal;
    QVariant value;   // literal
    // Index into the row for Column and into the parameter list for Parameter, fixed at compile
    // time.
    int index = -1;   // column or parameter
    QString function; // call, lower case
    std::vector<std::unique_ptr<Node>> args;
};

namespace {

using Node = ReportFormula::Node;

// Each parse method handles one precedence level and calls the next tighter one: or (loosest),
// and, not, comparison, &, + and -, * and /, unary sign, then primaries. Every null a level
// returns comes with a message recorded through fail().
class Parser
{
public:
    Parser(const QString& text, const ReportFormula::Names& names) : m_s(text), m_names(names) {}

    // The whole text must be consumed: with a known field a, "a b" parses "a" and then fails at
    // "b". Any recorded error yields null, even when a partial tree was built, together with a
    // message that quotes the formula.
    std::unique_ptr<Node> parse(QString* error)
    {
        auto n = parseOr();
        skipSpace();
        if (n && m_pos < m_s.size())
            fail(QStringLiteral("unexpected '%1'").arg(m_s.mid(m_pos, 10)));
        if (!m_error.isEmpty()) {
            if (error)
                *error = QStringLiteral("formula \"%1\": %2").arg(m_s, m_error);
            return nullptr;
        }
        return n;
    }

private:
    // Keeps only the first message, so later errors raised while unwinding do not hide the first
    // cause.
    void fail(const QString& message)
    {
        if (m_error.isEmpty())
            m_error = message;
    }
    void skipSpace()
    {
        while (m_pos < m_s.size() && m_s[m_pos].isSpace())
            ++m_pos;
    }
    // peek and accept match case-insensitively and with no word boundary, which suits symbols;
    // words go through acceptWord.
    bool peek(QStringView token)
    {
        skipSpace();
        return QStringView(m_s).mid(m_pos).startsWith(token, Qt::CaseInsensitive);
    }
    bool accept(QStringView token)
    {
        if (!peek(token))
            return false;
        m_pos += token.size();
        return true;
    }
    // Requires a boundary after the word, so a field called "notes" is not read as "not" followed
    // by "es", and "order" after an operand is not "or".
    bool acceptWord(QStringView word)
    {
        skipSpace();
        if (!QStringView(m_s).mid(m_pos).startsWith(word, Qt::CaseInsensitive))
            return false;
        const qsizetype end = m_pos + word.size();
        if (end < m_s.size() && (m_s[end].isLetterOrNumber() || m_s[end] == u'_'))
            return false;
        m_pos = end;
        return true;
    }

    static std::unique_ptr<Node> binary(Op op, std::unique_ptr<Node> a, std::unique_ptr<Node> b)
    {
        auto n = std::make_unique<Node>();
        n->op = op;
        n->args.push_back(std::move(a));
        n->args.push_back(std::move(b));
        return n;
    }

    std::unique_ptr<Node> parseOr()
    {
        auto left = parseAnd();
        // The right operand may be null after a failure; parse() then discards the whole tree
        // because the error was recorded.
        while (left && acceptWord(u"or"))
            left = binary(Op::Or, std::move(left), parseAnd());
        return left;
    }
    std::unique_ptr<Node> parseAnd()
    {
        auto left = parseNot();
        while (left && acceptWord(u"and"))
            left = binary(Op::And, std::move(left), parseNot());
        return left;
    }
    // not binds looser than comparison, so "not a = b" means not (a = b), and it may repeat, as in
    // "not not x".
    std::unique_ptr<Node> parseNot()
    {
        if (acceptWord(u"not")) {
            auto n = std::make_unique<Node>();
            n->op = Op::Not;
            n->args.push_back(parseNot());
            return n->args.back() ? std::move(n) : nullptr;
        }
        return parseCompare();
    }
    std::unique_ptr<Node> parseCompare()
    {
        auto left = parseConcat();
        if (!left)
            return nullptr;
        // Two-character operators come first so that "<=" is not taken as "<" then "=". Only one
        // comparison is taken: "a < b < c" stops after "a < b", and parse() then fails on the
        // leftover "< c".
        static const std::pair<const char16_t*, Op> ops[] = {
            {u"<>", Op::Ne}, {u"!=", Op::Ne}, {u"<=", Op::Le}, {u">=", Op::Ge},
            {u"==", Op::Eq}, {u"=", Op::Eq},  {u"<", Op::Lt},  {u">", Op::Gt}};
        for (const auto& [tok, op] : ops) {
            if (accept(tok)) {
                auto right = parseConcat();
                if (!right)
                    return nullptr;
                return binary(op, std::move(left), std::move(right));
            }
        }
        return left;
    }
    std::unique_ptr<Node> parseConcat()
    {
        auto left = parseAdd();
        // & binds looser than + and -, so "a & b + c" joins a with the sum of b and c.
        while (left && accept(u"&")) {
            auto right = parseAdd();
            if (!right)
                return nullptr;
            left = binary(Op::Concat, std::move(left), std::move(right));
        }
        return left;
    }
    std::unique_ptr<Node> parseAdd()
    {
        auto left = parseMul();
        while (left) {
            Op op;
            if (accept(u"+"))
                op = Op::Add;
            else if (accept(u"-"))
                op = Op::Sub;
            else
                break;
            auto right = parseMul();
            if (!right)
                return nullptr;
            left = binary(op, std::move(left), std::move(right));
        }
        return left;
    }
    std::unique_ptr<Node> parseMul()
    {
        auto left = parseUnary();
        while (left) {
            Op op;
            if (accept(u"*"))
                op = Op::Mul;
            else if (accept(u"/"))
                op = Op::Div;
            else
                break;
            auto right = parseUnary();
            if (!right)
                return nullptr;
            left = binary(op, std::move(left), std::move(right));
        }
        return left;
    }
    std::unique_ptr<Node> parseUnary()
    {
        // Signs nest, so "--5" is Neg(Neg(5)), and a leading + is dropped; number literals
        // themselves are never negative.
        if (accept(u"-")) {
            auto inner = parseUnary();
            if (!inner)
                return nullptr;
            auto n = std::make_unique<Node>();
            n->op = Op::Neg;
            n->args.push_back(std::move(inner));
            return n;
        }
        if (accept(u"+"))
            return parseUnary();
        return parsePrimary();
    }

    // A name that is both a column and a parameter resolves to the column; a missing callback
    // counts as not found.
    std::unique_ptr<Node> columnNode(const QString& name)
    {
        auto n = std::make_unique<Node>();
        const int col = m_names.column ? m_names.column(name) : -1;
        if (col >= 0) {
            n->op = Op::Column;
            n->index = col;
            return n;
        }
        const int par = m_names.parameter ? m_names.parameter(name) : -1;
        if (par >= 0) {
            n->op = Op::Parameter;
            n->index = par;
            return n;
        }
        fail(QStringLiteral("unknown field \"%1\"").arg(name));
        return nullptr;
    }

    std::unique_ptr<Node> parsePrimary()
    {
        skipSpace();
        if (m_pos >= m_s.size()) {
            fail(QStringLiteral("unexpected end"));
            return nullptr;
        }
        const QChar c = m_s[m_pos];
        // Parentheses restart at the loosest level. A missing ')' still returns the inner tree,
        // which parse() then discards because of the recorded error.
        if (c == u'(') {
            ++m_pos;
            auto n = parseOr();
            if (!accept(u")"))
                fail(QStringLiteral("missing ')'"));
            return n;
        }
        // Text may be in either kind of quote, and a doubled quote stands for one, so 'it''s'
        // gives it's. Reaching the end without a closing quote is an error.
        if (c == u'"' || c == u'\'') {
            ++m_pos;
            QString text;
            while (m_pos < m_s.size()) {
                if (m_s[m_pos] == c) {
                    if (m_pos + 1 < m_s.size() && m_s[m_pos + 1] == c) {
                        text += c;
                        m_pos += 2;
                        continue;
                    }
                    break;
                }
                text += m_s[m_pos++];
            }
            if (m_pos >= m_s.size()) {
                fail(QStringLiteral("unterminated text"));
                return nullptr;
            }
            ++m_pos;
            auto n = std::make_unique<Node>();
            n->value = text;
            return n;
        }
        // A number takes at most one dot: "1.5" is a double, "15" is a 64-bit integer, and ".5"
        // also starts a number. In "1.2.3" the second dot ends the number, and the leftover ".3"
        // fails in parse().
        if (c.isDigit() || (c == u'.' && m_pos + 1 < m_s.size() && m_s[m_pos + 1].isDigit())) {
            const qsizetype start = m_pos;
            bool dot = false;
            while (m_pos < m_s.size() && (m_s[m_pos].isDigit() || (m_s[m_pos] == u'.' && !dot))) {
                dot = dot || m_s[m_pos] == u'.';
                ++m_pos;
            }
            auto n = std::make_unique<Node>();
            const QString num = m_s.mid(start, m_pos - start);
            if (dot)
                n->value = num.toDouble();
            else
                n->value = num.toLongLong();
            return n;
        }
        // Braces or brackets hold a name that may contain spaces, such as {Unit Price}. A leading
        // ? inside, as in {?Start}, asks for a parameter only and skips the column lookup. The
        // first closing character found ends the name.
        if (c == u'{' || c == u'[') {
            const QChar close = c == u'{' ? u'}' : u']';
            const qsizetype end = m_s.indexOf(close, m_pos + 1);
            if (end < 0) {
                fail(QStringLiteral("missing '%1'").arg(close));
                return nullptr;
            }
            QString name = m_s.mid(m_pos + 1, end - m_pos - 1).trimmed();
            m_pos = end + 1;
            if (name.startsWith(u'?')) {
                name = name.mid(1).trimmed();
                const int par = m_names.parameter ? m_names.parameter(name) : -1;
                if (par < 0) {
                    fail(QStringLiteral("unknown parameter \"%1\"").arg(name));
                    return nullptr;
                }
                auto n = std::make_unique<Node>();
                n->op = Op::Parameter;
                n->index = par;
                return n;
            }
            return columnNode(name);
        }
        // Bare words may contain dots, so table.column reads as one name. Followed by "(" the word
        // is a function call. Otherwise true, false and null in any case are literals, and
        // anything else is looked up as a field.
        if (c.isLetter() || c == u'_') {
            const qsizetype start = m_pos;
            while (m_pos < m_s.size() &&
                   (m_s[m_pos].isLetterOrNumber() || m_s[m_pos] == u'_' || m_s[m_pos] == u'.'))
                ++m_pos;
            const QString word = m_s.mid(start, m_pos - start);
            const QString lower = word.toLower();
            if (accept(u"(")) {
                auto n = std::make_unique<Node>();
                n->op = Op::Call;
                n->function = lower;
                // An empty argument list parses, but checkFunction then rejects it, because every
                // function in its table needs at least one argument.
                if (!accept(u")")) {
                    do {
                        auto arg = parseOr();
                        if (!arg)
                            return nullptr;
                        n->args.push_back(std::move(arg));
                    } while (accept(u","));
                    if (!accept(u")")) {
                        fail(QStringLiteral("missing ')' after arguments of %1").arg(word));
                        return nullptr;
                    }
                }
                if (!checkFunction(*n))
                    return nullptr;
                return n;
            }
            if (lower == QLatin1String("true") || lower == QLatin1String("false")) {
                auto n = std::make_unique<Node>();
                n->value = lower == QLatin1String("true");
                return n;
            }
            if (lower == QLatin1String("null")) {
                auto n = std::make_unique<Node>();
                n->value = QVariant();
                return n;
            }
            return columnNode(word);
        }
        fail(QStringLiteral("unexpected '%1'").arg(c));
        return nullptr;
    }

    // Looks up the lower-cased name and argument count in a fixed table; each name listed has a
    // branch in callFunction, and nz and coalesce accept up to 99 arguments.
    bool checkFunction(const Node& n)
    {
        struct Arity
        {
            const char* name;
            int min;
            int max;
        };
        static const Arity table[] = {
            {"if", 3, 3},       {"iif", 3, 3},       {"round", 1, 2}, {"abs", 1, 1},
            {"trim", 1, 1},     {"upper", 1, 1},     {"ucase", 1, 1}, {"lower", 1, 1},
            {"lcase", 1, 1},    {"len", 1, 1},       {"left", 2, 2},  {"right", 2, 2},
            {"mid", 2, 3},      {"totext", 1, 2},    {"str", 1, 2},   {"cstr", 1, 2},
            {"tonumber", 1, 1}, {"val", 1, 1},       {"cdbl", 1, 1},  {"isnull", 1, 1},
            {"nz", 1, 99},      {"coalesce", 1, 99}, {"year", 1, 1},  {"month", 1, 1},
            {"day", 1, 1}};
        for (const auto& a : table) {
            if (n.function == QLatin1String(a.name)) {
                const int count = int(n.args.size());
                if (count < a.min || count > a.max) {
                    fail(QStringLiteral("%1 takes %2 to %3 arguments")
                             .arg(n.function)
                             .arg(a.min)
                             .arg(a.max));
                    return false;
                }
                return true;
            }
        }
        fail(QStringLiteral("unknown function %1").arg(n.function));
        return false;
    }

    QString m_s;
    qsizetype m_pos = 0;
    const ReportFormula::Names& m_names;
    QString m_error;
};

QVariant eval(const Node& n, const QVariant* row, const QVariantList& params);

// A null operand makes the result null. The exception is +, which joins both sides' plain text
// when both are non-null and either is a string. Operands that toNumber cannot read also give
// null.
QVariant arithmetic(Op op, const QVariant& a, const QVariant& b)
{
    if (op == Op::Add && !isNull(a) && !isNull(b) &&
        (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString))
        return FieldFormat::plainText(a) + FieldFormat::plainText(b);
    if (isNull(a) || isNull(b))
        return QVariant();
    const auto x = FieldFormat::toNumber(a);
    const auto y = FieldFormat::toNumber(b);
    if (!x || !y)
        return QVariant();
    // Two integer operands stay in 64-bit integers for +, - and *. Division never takes this path,
    // so it does not truncate, and a zero divisor gives null.
    if (isIntegerType(a) && isIntegerType(b) && op != Op::Div) {
        const qint64 i = a.toLongLong(), j = b.toLongLong();
        switch (op) {
        case Op::Add:
            return QVariant(i + j);
        case Op::Sub:
            return QVariant(i - j);
        case Op::Mul:
            return QVariant(i * j);
        default:
            break;
        }
    }
    switch (op) {
    case Op::Add:
        return *x + *y;
    case Op::Sub:
        return *x - *y;
    case Op::Mul:
        return *x * *y;
    case Op::Div:
        return *y == 0.0 ? QVariant() : QVariant(*x / *y);
    default:
        return QVariant();
    }
}

// Arguments are evaluated only when arg() asks for them. So if/iif evaluates just the branch it
// picks, and nz/coalesce stop at the first non-null argument.
QVariant callFunction(const Node& n, const QVariant* row, const QVariantList& params)
{
    const QString& f = n.function;
    auto arg = [&](int i) { return eval(*n.args[size_t(i)], row, params); };
    if (f == QLatin1String("if") || f == QLatin1String("iif"))
        return truthy(arg(0)) ? arg(1) : arg(2);
    if (f == QLatin1String("nz") || f == QLatin1String("coalesce")) {
        for (size_t i = 0; i < n.args.size(); ++i) {
            QVariant v = arg(int(i));
            if (!isNull(v))
                return v;
        }
        // A single null argument gives empty text, so nz(x) shows blank; two or more null
        // arguments give null.
        return n.args.size() == 1 ? QVariant(QString()) : QVariant();
    }
    const QVariant a = arg(0);
    // isnull and the text conversions come before the null return below, so they still see a null
    // first argument.
    if (f == QLatin1String("isnull"))
        return isNull(a);
    if (f == QLatin1String("totext") || f == QLatin1String("str") || f == QLatin1String("cstr")) {
        // A numeric second argument is a count of decimals, as in totext(x, 2); any other value is
        // taken as a format pattern.
        if (n.args.size() == 2) {
            const QVariant p = arg(1);
            if (isNumberType(p)) {
                FieldFormat ff;
                ff.type = FieldFormat::Type::Number;
                ff.decimals = p.toInt();
                return ff.format(a);
            }
            return FieldFormat::fromPattern(p.toString()).format(a);
        }
        return FieldFormat::plainText(a);
    }
    // Every function after this point returns null for a null first argument.
    if (isNull(a))
        return QVariant();
    if (f == QLatin1String("round")) {
        // Rounds half away from zero at `digits` places: round(2.345, 1) scales to 23.45, rounds
        // to 23 and gives 2.3. A negative count rounds to tens: round(1234, -1) gives 1230. Text
        // that toNumber cannot read counts as 0.
        const int digits = n.args.size() == 2 ? arg(1).toInt() : 0;
        const double scale = std::pow(10.0, digits);
        const double x = FieldFormat::toNumber(a).value_or(0.0);
        return std::round(x * scale) / scale;
    }
    if (f == QLatin1String("abs")) {
        if (isIntegerType(a))
            return QVariant(qAbs(a.toLongLong()));
        return std::fabs(FieldFormat::toNumber(a).value_or(0.0));
    }
    // Text that toNumber cannot read converts to 0 rather than null.
    if (f == QLatin1String("tonumber") || f == QLatin1String("val") || f == QLatin1String("cdbl"))
        return FieldFormat::toNumber(a).value_or(0.0);
    if (f == QLatin1String("year") || f == QLatin1String("month") || f == QLatin1String("day")) {
        // A value that FieldFormat::toDate cannot read as a date gives null.
        const QDate d = FieldFormat::toDate(a);
        if (!d.isValid())
            return QVariant();
        return f == QLatin1String("year")    ? d.year()
               : f == QLatin1String("month") ? d.month()
                                             : d.day();
    }
    // The remaining functions work on the argument's plain text, so they also accept values that
    // are not strings.
    const QString s = FieldFormat::plainText(a);
    if (f == QLatin1String("trim"))
        return s.trimmed();
    if (f == QLatin1String("upper") || f == QLatin1String("ucase"))
        return s.toUpper();
    if (f == QLatin1String("lower") || f == QLatin1String("lcase"))
        return s.toLower();
    if (f == QLatin1String("len"))
        return int(s.size());
    // Negative counts are clamped to zero; a count past the end takes the whole text.
    if (f == QLatin1String("left"))
        return s.left(std::max(0, arg(1).toInt()));
    if (f == QLatin1String("right"))
        return s.right(std::max(0, arg(1).toInt()));
    if (f == QLatin1String("mid")) {
        // mid counts from 1: mid("report", 2, 3) gives "epo", and a start below 1 is treated as 1.
        const int start = std::max(1, arg(1).toInt()) - 1;
        return n.args.size() == 3 ? s.mid(start, std::max(0, arg(2).toInt())) : s.mid(start);
    }
    return QVariant();
}

QVariant eval(const Node& n, const QVariant* row, const QVariantList& params)
{
    switch (n.op) {
    case Op::Literal:
        return n.value;
    case Op::Column:
        // With no row, every column evaluates to null.
        return row ? row[n.index] : QVariant();
    case Op::Parameter:
        // An index past the end of the parameter list gives null.
        return n.index < params.size() ? params[n.index] : QVariant();
    case Op::Neg: {
        const QVariant v = eval(*n.args[0], row, params);
        if (isNull(v))
            return QVariant();
        // Integers stay integers when negated; other values are negated as the double that
        // toNumber gives.
        if (isIntegerType(v))
            return QVariant(-v.toLongLong());
        return -FieldFormat::toNumber(v).value_or(0.0);
    }
    case Op::Not:
        return !truthy(eval(*n.args[0], row, params));
    case Op::Add:
    case Op::Sub:
    case Op::Mul:
    case Op::Div:
        return arithmetic(n.op, eval(*n.args[0], row, params), eval(*n.args[1], row, params));
    case Op::Concat:
        // & does not let null pass through as + does; it always joins the plain text of both
        // sides.
        return FieldFormat::plainText(eval(*n.args[0], row, params)) +
               FieldFormat::plainText(eval(*n.args[1], row, params));
    case Op::Eq:
    case Op::Ne:
    case Op::Lt:
    case Op::Le:
    case Op::Gt:
    case Op::Ge: {
        // All six comparisons share compare(), so its case-insensitive text order also decides
        // equality: "abc" = "ABC" is true.
        const int c =
            ReportFormula::compare(eval(*n.args[0], row, params), eval(*n.args[1], row, params));
        switch (n.op) {
        case Op::Eq:
            return c == 0;
        case Op::Ne:
            return c != 0;
        case Op::Lt:
            return c < 0;
        case Op::Le:
            return c <= 0;
        case Op::Gt:
            return c > 0;
        default:
            return c >= 0;
        }
    }
    case Op::And:
        // The right side is evaluated only when the left does not decide the result.
        return truthy(eval(*n.args[0], row, params)) && truthy(eval(*n.args[1], row, params));
    case Op::Or:
        return truthy(eval(*n.args[0], row, params)) || truthy(eval(*n.args[1], row, params));
    case Op::Call:
        return callFunction(n, row, params);
    }
    return QVariant();
}

} // namespace

ReportFormula::ReportFormula() = default;
ReportFormula::~ReportFormula() = default;
ReportFormula::ReportFormula(ReportFormula&&) noexcept = default;
ReportFormula& ReportFormula::operator=(ReportFormula&&) noexcept = default;

// Always returns a formula. On a parse error its root is null, so it evaluates to null, and
// `error`, when given, holds the message.
ReportFormula ReportFormula::compile(const QString& text, const Names& names, QString* error)
{
    ReportFormula f;
    Parser parser(text, names);
    f.m_root = parser.parse(error);
    return f;
}

// The column index when the whole formula is one bare field, such as {Amount}; otherwise -1,
// including for a formula that failed to compile.
int ReportFormula::singleColumn() const
{
    return m_root && m_root->op == Op::Column ? m_root->index : -1;
}

QVariant ReportFormula::evaluate(const QVariant* row, const QVariantList& parameters) const
{
    return m_root ? eval(*m_root, row, parameters) : QVariant();
}

// Returns -1, 0 or 1. Nulls sort first and equal each other. Two numbers compare numerically,
// exactly when both are integers, and two dates compare by date. A number against text that
// toNumber reads compares numerically, so 10 against "9" is greater, where text order would make
// it less.
int ReportFormula::compare(const QVariant& a, const QVariant& b)
{
    const bool na = isNull(a), nb = isNull(b);
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    if (isNumberType(a) && isNumberType(b)) {
        if (isIntegerType(a) && isIntegerType(b)) {
            const qint64 x = a.toLongLong(), y = b.toLongLong();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate) {
        const QDate x = a.toDate(), y = b.toDate();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (isNumberType(a) != isNumberType(b)) {
        // A number against a numeric text compares as numbers.
        const auto x = FieldFormat::toNumber(a), y = FieldFormat::toNumber(b);
        if (x && y)
            return *x < *y ? -1 : (*x > *y ? 1 : 0);
    }
    // Everything else, including mixed kinds such as a date against text, compares by toString
    // without regard to case.
    const int c = QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
