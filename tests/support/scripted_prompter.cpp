#include "support/scripted_prompter.h"
