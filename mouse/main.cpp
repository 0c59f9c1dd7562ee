#include "form1.h"
#include "program.h"

int main(int argc, char** argv) {
    return program::run(argc, argv, [](Platform& p) { return std::make_unique<TForm1>(p); });
}
