#include "MainViewSeam.h"

MainViewSeam& MainViewSeam::Instance()
{
    static MainViewSeam seam;
    return seam;
}
