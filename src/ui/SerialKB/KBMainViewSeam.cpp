/*
 * Hands out one shared KBMainViewSeam, created on first use.
 */
#include "KBMainViewSeam.h"

KBMainViewSeam& KBMainViewSeam::Instance()
{
    static KBMainViewSeam seam;
    return seam;
}
