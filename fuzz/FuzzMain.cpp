// The shared main of the harnesses: boot both libraries in the stand-in, then
// run inputs. Under afl-fuzz each input is one run of the program on stdin, so
// every input meets freshly started modules. Given files (or folders of
// files) on the command line, it runs each in turn: the seed replay the tests
// do.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "Fuzz.h"

namespace {

std::string ReadAll(std::istream& in) {
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> InputFiles(int argc, char** argv) {
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        struct stat info {};
        if (stat(argv[i], &info) != 0) continue;
        if (!S_ISDIR(info.st_mode)) {
            files.push_back(argv[i]);
            continue;
        }
        std::vector<std::string> inFolder;
        if (DIR* dir = opendir(argv[i])) {
            while (dirent* entry = readdir(dir))
                if (entry->d_name[0] != '.') inFolder.push_back(std::string(argv[i]) + "/" + entry->d_name);
            closedir(dir);
        }
        std::sort(inFolder.begin(), inFolder.end());
        files.insert(files.end(), inFolder.begin(), inFolder.end());
    }
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    hostsim::StandIn host;
    std::string error;
    if (!host.Boot(&error)) {
        std::fprintf(stderr, "fuzz: %s\n", error.c_str());
        return 2;
    }
    if (argc < 2) {
        fuzz::RunOne(host, ReadAll(std::cin));
        return 0;
    }
    size_t count = 0;
    for (const std::string& file : InputFiles(argc, argv)) {
        std::ifstream in(file, std::ios::binary);
        fuzz::RunOne(host, ReadAll(in));
        ++count;
    }
    std::printf("fuzz: %zu inputs ran\n", count);
    return 0;
}
