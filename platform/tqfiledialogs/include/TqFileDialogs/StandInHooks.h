#pragma once
// Test hooks of the file-dialog stand-in (namespace standin::filedialogs). Program
// code never includes this header; standin::resetAll() restores the defaults.

#include <StandIn/Answers.h>

#include <QString>
#include <QStringList>

namespace standin::filedialogs
{

// One scripted answer: the result code and the chosen paths.
struct Answer
{
    int code = 5100;
    QStringList paths;
};

// Answers for the coming requests, first in first out.
standin::Answers<Answer>& answers();

// True between CTqFileDialog::Create() and Destroy().
bool isCreated();

// The start folder (the fourth text) the last request was given.
QString lastStartFolder();

} // namespace standin::filedialogs
