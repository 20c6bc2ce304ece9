/*
 * Builds the settings dialog from its Qt form and reports the state of one radio button.
 */
#include "app/TqDlgSelectGLMode.h"

#include "ui_TqDlgSelectGLMode.h"

CTqDlgSelectGLMode::CTqDlgSelectGLMode(QWidget* parent)
    : CTqDialog(parent, true, 0x3000), ui(std::make_unique<Ui_CTqDlgSelectGLModeClass>())
{
    ui->setupUi(this);
}

bool CTqDlgSelectGLMode::optimalSettings() const
{
    return ui->rbOptimalSettings->isChecked();
}

// Defaulted here because the unique_ptr needs the complete form class.
CTqDlgSelectGLMode::~CTqDlgSelectGLMode() = default;
