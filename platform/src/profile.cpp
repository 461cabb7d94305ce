// Profile values in plain INI files, read afresh on every call. The files are our own small
// format rather than QSettings': values such as "PDF,pdf,PDF:" must stay one text, a section
// may be called "General", and names must match whatever their case.
#include "plat/profile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <climits>
#include <optional>

#include "ini_text.h"
#include "print_target.h"
#include "qt_text.h"

namespace plat {
namespace {

QString& profile_program() {
    static QString name;
    return name;
}

QString& profile_folder_override() {
    static QString folder;
    return folder;
}

QString profile_folder() {
    if (!profile_folder_override().isEmpty()) return profile_folder_override();
    return QStandardPaths::writableLocation(QStandardPaths::ConfigLocation);
}

QString program_profile_path() {
    QString name = profile_program();
    if (name.isEmpty()) name = QCoreApplication::applicationName();
    if (name.isEmpty()) name = QStringLiteral("program");
    return profile_folder() + u'/' + name + QStringLiteral(".ini");
}

QString system_profile_path() { return profile_folder() + QStringLiteral("/win.ini"); }

// What the simulated system profile holds before anything is written to it: the default
// printer's entry comes from the printing side (none without a printer).
std::optional<QString> system_built_in(const char* section, const char* key) {
    if (!section || !key) return std::nullopt;
    if (to_qstring(section).compare(QStringLiteral("windows"), Qt::CaseInsensitive) == 0 &&
        to_qstring(key).compare(QStringLiteral("device"), Qt::CaseInsensitive) == 0) {
        std::string entry;
        if (detail::default_printer_entry(&entry)) return to_qstring(entry);
    }
    return std::nullopt;
}

QStringList read_lines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return detail::split_ini_lines(file.readAll());
}

std::optional<QString> read_value(const QString& path, const char* section, const char* key) {
    if (!section || !key) return std::nullopt;
    return detail::find_ini_value(read_lines(path), to_qstring(section), to_qstring(key));
}

bool has_line_break(const QString& text) { return text.contains(u'\n') || text.contains(u'\r'); }

bool write_value(const QString& path, const char* section, const char* key, const char* value) {
    if (!section || !key || !value) return false;
    const QString s = to_qstring(section).trimmed();
    const QString k = to_qstring(key).trimmed();
    const QString v = to_qstring(value);
    // Names and values that would break the file's line structure are refused.
    if (s.isEmpty() || k.isEmpty() || s.contains(u']') || k.contains(u'=') || k.startsWith(u'[') ||
        k.startsWith(u';') || has_line_break(s) || has_line_break(k) || has_line_break(v)) {
        return false;
    }
    if (!QDir().mkpath(profile_folder())) return false;
    QStringList lines = read_lines(path);
    detail::set_ini_value(lines, s, k, v);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(detail::join_ini_lines(lines));
    return file.commit();
}

std::string string_or_default(const std::optional<QString>& value, const char* default_value) {
    if (value) return from_qstring(*value);
    return default_value ? std::string(default_value) : std::string();
}

// Leading digits (after an optional sign) make the number, whatever follows them; a value
// without any gives nothing. Out-of-range numbers stop at the int limits.
std::optional<int> leading_int(const QString& text) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    const qsizetype first_digit = i;
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        if (value <= static_cast<long long>(INT_MAX) + 1) value = value * 10 + (text[i].unicode() - u'0');
    }
    if (i == first_digit) return std::nullopt;
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

void set_profile_program(const char* program_name) {
    profile_program() = program_name ? to_qstring(program_name) : QString();
}

int get_profile_int(const char* section, const char* key, int default_value) {
    const std::optional<QString> value = read_value(program_profile_path(), section, key);
    if (!value) return default_value;
    return leading_int(*value).value_or(default_value);
}

std::string get_profile_string(const char* section, const char* key, const char* default_value) {
    return string_or_default(read_value(program_profile_path(), section, key), default_value);
}

bool write_profile_int(const char* section, const char* key, int value) {
    return write_value(program_profile_path(), section, key, std::to_string(value).c_str());
}

bool write_profile_string(const char* section, const char* key, const char* value) {
    return write_value(program_profile_path(), section, key, value);
}

std::string get_system_profile_string(const char* section, const char* key, const char* default_value) {
    std::optional<QString> value = read_value(system_profile_path(), section, key);
    if (!value) value = system_built_in(section, key);
    return string_or_default(value, default_value);
}

bool write_system_profile_string(const char* section, const char* key, const char* value) {
    return write_value(system_profile_path(), section, key, value);
}

namespace testing {

void set_profile_folder(const char* folder) {
    profile_folder_override() = folder ? QString::fromUtf8(folder) : QString();
}

}  // namespace testing
}  // namespace plat
