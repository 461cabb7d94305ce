#include "ini_text.h"

namespace plat::detail {
namespace {

// The name of a "[name]" line, or nothing for any other line.
std::optional<QString> section_name(const QString& line) {
    const QString t = line.trimmed();
    if (!t.startsWith(u'[')) return std::nullopt;
    const qsizetype close = t.indexOf(u']');
    if (close < 0) return std::nullopt;
    return t.mid(1, close - 1).trimmed();
}

bool same_name(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The key of a "key=value" line, or nothing for comments and other lines.
std::optional<QString> key_name(const QString& line) {
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(u';')) return std::nullopt;
    const qsizetype eq = t.indexOf(u'=');
    if (eq <= 0) return std::nullopt;
    return t.left(eq).trimmed();
}

// Lines [first, end) of the first section named `section`: first is the line after its
// header; first = -1 when there is no such section.
struct SectionSpan {
    qsizetype first = -1;
    qsizetype end = -1;
};

SectionSpan find_section(const QStringList& lines, const QString& section) {
    SectionSpan span;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::optional<QString> name = section_name(lines[i]);
        if (!name) continue;
        if (span.first >= 0) {
            span.end = i;
            return span;
        }
        if (same_name(*name, section)) span.first = i + 1;
    }
    if (span.first >= 0) span.end = lines.size();
    return span;
}

qsizetype find_key_line(const QStringList& lines, SectionSpan span, const QString& key) {
    for (qsizetype i = span.first; i < span.end; ++i) {
        const std::optional<QString> name = key_name(lines[i]);
        if (name && same_name(*name, key)) return i;
    }
    return -1;
}

}  // namespace

QStringList split_ini_lines(const QByteArray& utf8) {
    QString text = QString::fromUtf8(utf8);
    text.remove(u'\r');
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

QByteArray join_ini_lines(const QStringList& lines) {
    QByteArray out;
    for (const QString& line : lines) {
        out += line.toUtf8();
        out += '\n';
    }
    return out;
}

std::optional<QString> find_ini_value(const QStringList& lines, const QString& section, const QString& key) {
    const SectionSpan span = find_section(lines, section);
    if (span.first < 0) return std::nullopt;
    const qsizetype at = find_key_line(lines, span, key);
    if (at < 0) return std::nullopt;
    const QString& line = lines[at];
    return line.mid(line.indexOf(u'=') + 1).trimmed();
}

void set_ini_value(QStringList& lines, const QString& section, const QString& key, const QString& value) {
    const SectionSpan span = find_section(lines, section);
    if (span.first < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty()) lines.append(QString());
        lines.append(u'[' + section + u']');
        lines.append(key + u'=' + value);
        return;
    }
    const qsizetype at = find_key_line(lines, span, key);
    if (at >= 0) {
        lines[at] = *key_name(lines[at]) + u'=' + value;
        return;
    }
    // After the section's last non-blank line, so a blank line before the next section stays.
    qsizetype insert_at = span.end;
    while (insert_at > span.first && lines[insert_at - 1].trimmed().isEmpty()) --insert_at;
    lines.insert(insert_at, key + u'=' + value);
}

}  // namespace plat::detail
