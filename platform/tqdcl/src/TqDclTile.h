#pragma once
// One tile of a dialog description: its kind (a base kind once resolved, else the
// name of the tile it derives from), the name it was defined under, its attributes
// by lower-case name, its children in order and where it is written. Made by
// CTqDclParser, copied into each dialog made from it.

#include <QString>

#include <map>
#include <vector>

struct CTqDclTile
{
    QString kind;
    QString name;
    std::map<QString, QString> attributes;
    std::vector<CTqDclTile> children;
    int line = 0;
    QString file;

    QString attribute(const QString& attributeName) const
    {
        const auto found = attributes.find(attributeName);
        return found == attributes.end() ? QString() : found->second;
    }
    bool isTrue(const QString& attributeName) const
    {
        return attribute(attributeName).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
};
