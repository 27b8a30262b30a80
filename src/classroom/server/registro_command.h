// zamo-classe's commands for the register, apart from playing:
//
//   zamo-classe classe 3A [--nomi nomi.txt] [--registro FILE]
//       gives class 3A its list of names (or shows the class)
//   zamo-classe registro [--registro FILE] [--classe 3A] [--csv FILE]
//                        [--cancella-alunno NOME] [--cancella-classe 3A]
//                        [--cancella-partita N] [--si] [--sufficienza P]
//       shows what the register keeps, exports a class's marks, deletes
//
// Exit codes as the game's: 0 done, 1 the file or the register would not,
// 2 a wrong command line.
#pragma once

namespace classroom::server {

// Whether argv names one of these commands (argv[1] is "classe" or "registro").
bool isRegistroCommand(int argc, char** argv);
int registroCommand(int argc, char** argv);

}  // namespace classroom::server
