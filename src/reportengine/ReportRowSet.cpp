#include "ReportRowSet.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

QString ReportRowSet::positionalSql(const QString& sql, QStringList* names)
{
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto isNameStart = [](QChar c) { return c.isLetter() || c == u'_'; };
    auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? u']' : c;
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == close) {
                    if (close != u']' && j + 1 < n && sql[j + 1] == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += QStringView(sql).mid(i, std::min(j + 1, n) - i);
            i = j + 1;
            continue;
        }
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            qsizetype j = sql.indexOf(u'\n', i);
            if (j < 0)
                j = n;
            out += QStringView(sql).mid(i, j - i);
            i = j;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            qsizetype j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out += QStringView(sql).mid(i, j - i);
            i = j;
            continue;
        }
        if (c == u':' && i + 1 < n && isNameStart(sql[i + 1]) && (i == 0 || sql[i - 1] != u':')) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            if (names)
                names->append(sql.mid(i + 1, j - i - 1));
            out += u'?';
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

ReportRowSet ReportRowSet::query(const QSqlDatabase& db, const QString& sql,
                                 const QHash<QString, QVariant>& values, ReportError* error)
{
    ReportRowSet set;
    QStringList names;
    const QString positional = positionalSql(sql, &names);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(positional)) {
        if (error)
            *error = ReportError(ReportError::Query,
                                 QStringLiteral("the record source cannot be prepared: %1 (%2)")
                                     .arg(q.lastError().text(), sql));
        return set;
    }
    for (const QString& name : std::as_const(names)) {
        const auto it = values.constFind(name.toLower());
        if (it == values.constEnd()) {
            if (error)
                *error = ReportError(
                    ReportError::Query,
                    QStringLiteral(
                        "the record source uses :%1, which is no parameter of the report")
                        .arg(name));
            return set;
        }
        q.addBindValue(it.value());
    }
    if (!q.exec()) {
        if (error)
            *error = ReportError(
                ReportError::Query,
                QStringLiteral("the record source failed: %1 (%2)").arg(q.lastError().text(), sql));
        return set;
    }
    const QSqlRecord record = q.record();
    const int cols = record.count();
    for (int c = 0; c < cols; ++c) {
        set.m_columns.append(record.fieldName(c));
        if (!set.m_index.contains(record.fieldName(c).toLower()))
            set.m_index.insert(record.fieldName(c).toLower(), c);
    }
    // Short texts seen before, by column; a column of distinct texts stops adding.
    constexpr qsizetype SharedTexts = 4096;
    constexpr qsizetype SharedLength = 64;
    std::vector<QHash<QString, QVariant>> seen(static_cast<size_t>(cols));
    while (q.next()) {
        if (set.m_rowCount % BlockRows == 0) {
            set.m_blocks.emplace_back();
            set.m_blocks.back().reserve(size_t(BlockRows) * size_t(cols));
        }
        std::vector<QVariant>& block = set.m_blocks.back();
        for (int c = 0; c < cols; ++c) {
            QVariant v = q.value(c);
            if (v.typeId() == QMetaType::QString) {
                QHash<QString, QVariant>& known = seen[size_t(c)];
                const QString text = v.toString();
                if (const auto found = known.constFind(text); found != known.constEnd())
                    v = found.value();
                else if (known.size() < SharedTexts && text.size() <= SharedLength)
                    known.insert(text, v);
            }
            block.push_back(std::move(v));
        }
        ++set.m_rowCount;
    }
    if (q.lastError().isValid()) {
        if (error)
            *error = ReportError(
                ReportError::Query,
                QStringLiteral("reading the record source failed: %1").arg(q.lastError().text()));
        return ReportRowSet();
    }
    return set;
}

int ReportRowSet::columnIndex(const QString& name) const
{
    return m_index.value(name.toLower(), -1);
}
