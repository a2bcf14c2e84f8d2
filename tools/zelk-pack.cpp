// zelk-pack: packs and signs a data file for the start-up update.
//
//   zelk-pack PRIVATE-KEY.pem INPUT OUTPUT
//
// INPUT is the data file as the program ships it (UTF-8 XML); OUTPUT gets
// the packed, enciphered and signed form that the update servers offer. The
// key is an Ed25519 private key in PEM form whose public half the program
// was built with.
#include "foundation/DataFileSignature.h"
#include "foundation/PackedDataFile.h"
#include "foundation/UnpackData.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

bool ReadAll(const char* path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    bytes = buffer.str();
    return true;
}

int Fail(const char* what, const char* path)
{
    std::fprintf(stderr, "zelk-pack: %s: %s\n", what, path);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: zelk-pack PRIVATE-KEY.pem INPUT OUTPUT\n");
        return 2;
    }
    std::string key;
    std::string text;
    if (!ReadAll(argv[1], key))
        return Fail("cannot read the key", argv[1]);
    if (!ReadAll(argv[2], text))
        return Fail("cannot read the input", argv[2]);
    if (text.empty() || text.size() > kMaxUnpackedSize)
        return Fail("the input must hold 1 to 1,048,576 bytes", argv[2]);
    std::string packed = EncipherBody(PackBody(text));
    if (!SignDataFile(packed, key))
        return Fail("not an Ed25519 private key", argv[1]);
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    if (!out.write(packed.data(), static_cast<std::streamsize>(packed.size())) || !out.flush())
        return Fail("cannot write the output", argv[3]);
    return 0;
}
