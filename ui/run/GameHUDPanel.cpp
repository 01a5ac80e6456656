#include "ui/run/GameHUDPanel.h"
