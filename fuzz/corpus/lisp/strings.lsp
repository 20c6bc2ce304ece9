"plain" "tab\there" "line\nbreak" "esc\e" "quote \" in" "back\\slash" "octal \101\7" "unterminated \
