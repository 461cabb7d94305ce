#pragma once
// The text of an INI file as lines: looking a value up and setting one, names compared
// ignoring case. Lines the edit does not touch (comments, other sections) stay as they were.
#include <QString>
#include <QStringList>
#include <optional>

namespace plat::detail {

QStringList split_ini_lines(const QByteArray& utf8);
QByteArray join_ini_lines(const QStringList& lines);

// The value of the first `key` in the first section named `section`, trimmed.
std::optional<QString> find_ini_value(const QStringList& lines, const QString& section, const QString& key);

// Replaces the value of an existing key (keeping its spelling), or adds the key at the end of
// its section, or adds the section at the end of the file.
void set_ini_value(QStringList& lines, const QString& section, const QString& key, const QString& value);

}  // namespace plat::detail
