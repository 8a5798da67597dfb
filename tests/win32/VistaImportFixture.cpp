// A program that imports GetTickCount64 (Windows Vista and later): the import
// table check must report it.
#include <windows.h>

int main() {
    return GetTickCount64() == 0;
}
