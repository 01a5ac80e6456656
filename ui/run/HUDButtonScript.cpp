#include "ui/run/HUDButtonScript.h"
