/*
 * Defines theApp, the single application object that the program reaches.
 */
#include "app/TarnwickApp.h"

CTarnwickApp theApp;
