#pragma once
// The number dialog of the scene tree's "Custom" duplicate, replaceable so
// that tests answer it without a modal loop. The default is
// QInputDialog::getInt.

#include <QString>
#include <functional>

class QWidget;

struct IntRequest {
    QString title;
    QString label;
    int value = 0;
    int minimum = 0;
    int maximum = 0;
    int step = 1;
};

// True with the number in *result when confirmed; false when cancelled.
using IntAsker = std::function<bool(QWidget *parent, const IntRequest &request, int *result)>;

// An empty function restores the real dialog.
void setIntAsker(IntAsker asker);
bool askInt(QWidget *parent, const IntRequest &request, int *result);
