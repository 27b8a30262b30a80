// The teacher's "Registro" page and the data behind it, every piece of data
// only with the teacher's secret (?k=..., as the results' download takes it):
//
//   /registro                               the page (registro.html)
//   /registro/classi.json?k=                the classes
//   /registro/classe.json?k=&id=N           a class (no id: the games of no class)
//   /registro/alunno.json?k=&id=N           a pupil
//   /registro/domande.json?k=&elenco=L[&classe=N]  a list's questions
//   /registro/voti.csv?k=&classe=N          the class's marks, as a download
//
// Without a register open the data routes answer 503.
#pragma once

#include <optional>
#include <string_view>

#include "classroom/registro/registro.h"
#include "classroom/server/routes.h"

namespace classroom::server {

// The reply to path (with its query) when it is the register's; none for
// any other path.
std::optional<Reply> registroRoute(std::string_view path, std::string_view query,
                                   registro::Registro* store, std::string_view secret);

}  // namespace classroom::server
