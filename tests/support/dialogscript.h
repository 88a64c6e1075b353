#pragma once
// GoogleTest side of the scripted dialog service: answers boxes from a script and fails
// the test when a box was unexpected, different or missing.
#include "ui/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace orbex::test {

class DialogScript : public ui::ScriptedDialogs {
public:
    ~DialogScript() override { verify(); }

    // Reports every problem so far as a test failure and starts afresh.
    void verify()
    {
        for (const QString& problem : problems()) ADD_FAILURE() << problem.toStdString();
        reset();
    }
};

}  // namespace orbex::test
