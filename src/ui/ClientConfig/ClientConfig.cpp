#include "ClientConfig.h"
