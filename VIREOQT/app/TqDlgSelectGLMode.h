#pragma once
// Lets the user choose between the optimal and the expert graphics-card settings.
// Offered to the command modules, which run it with exec() and read
// optimalSettings().

#include <Tq/CTqDialog.h>

#include <memory>

class Ui_CTqDlgSelectGLModeClass;

class CTqDlgSelectGLMode : public CTqDialog
{
    Q_OBJECT

public:
    explicit CTqDlgSelectGLMode(QWidget* parent);
    ~CTqDlgSelectGLMode() override;

    bool optimalSettings() const;

private:
    std::unique_ptr<Ui_CTqDlgSelectGLModeClass> ui;
};
