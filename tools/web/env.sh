# Sourced by the web build's scripts: what Debian's emscripten needs of node. Its tools find
# acorn among the system's node modules, and node's own fetch would take the compiler's local
# file reads for web requests.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
case " ${NODE_OPTIONS:-} " in
  *" --no-experimental-fetch "*) ;;
  *) export NODE_OPTIONS="${NODE_OPTIONS:+$NODE_OPTIONS }--no-experimental-fetch" ;;
esac
