#include "CPreviewPlayWnd.h"

CPreviewPlayWnd::CPreviewPlayWnd(QWidget* parent) : QWidget(parent) {}
