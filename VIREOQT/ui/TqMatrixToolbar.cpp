#include "ui/TqMatrixToolbar.h"

CTqMatrixToolbar::CTqMatrixToolbar(QWidget* parent) : QWidget(parent) {}
