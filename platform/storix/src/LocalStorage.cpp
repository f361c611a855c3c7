#include "LocalStorage.h"
