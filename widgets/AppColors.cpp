/*
 * Defines the interface's accent colour as an opaque RGB constant.
 */
#include "AppColors.h"

const QColor colorAccent(255, 153, 40);
