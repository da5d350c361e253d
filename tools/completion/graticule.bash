# Bash completion for graticule: its commands and options, and the names of
# systems, datums and parameters, which the program itself lists
# (`graticule list systems|datums --names`, `graticule list parameters
# SYSTEM --names`), so that your own datums are offered too.
#
# Installed as share/bash-completion/completions/graticule, where
# bash-completion finds it; without bash-completion, source this file from
# ~/.bashrc.

_graticule_convert_options="--from --to --from-param --to-param --from-datum --to-datum
  --precision --accuracy --show-accuracy --dms --lon-first --jobs --quiet --delimiter
  --header --columns --append --help"

# The value of the last OPTION (--from, --to) among the words, or "".
_graticule_option_value() {
  local option=$1 value="" i
  shift
  local -a words=("$@")
  for ((i = 0; i < ${#words[@]}; ++i)); do
    case ${words[i]} in
      "$option") value=${words[i + 1]-} ;;
      "$option"=*) value=${words[i]#*=} ;;
    esac
  done
  printf '%s' "$value"
}

_graticule() {
  local program=${COMP_WORDS[0]}
  # The words before the cursor split at blanks alone: a datum such as
  # EPSG:4326 or an option such as --to-datum=WGE stays one word here,
  # unlike in COMP_WORDS.
  local line=${COMP_LINE:0:COMP_POINT}
  local -a words
  read -r -a words <<< "$line"
  local token=""
  if [[ $line != *[[:space:]] && ${#words[@]} -gt 0 ]]; then
    token=${words[-1]}
    unset 'words[-1]'
  fi
  local prev=${words[-1]-} value=$token
  if [[ $token == --*=* ]]; then
    prev=${token%%=*}
    value=${token#*=}
  fi

  local -a candidates=()
  local nospace=""
  if ((${#words[@]} == 1)); then
    candidates=(convert list datum ellipsoid --help --version)
  else
    case ${words[1]} in
      convert)
        case $prev in
          --from | --to)
            mapfile -t candidates < <("$program" list systems --names 2>/dev/null) ;;
          --from-datum | --to-datum)
            # Names with blanks are left to be typed in quotes.
            mapfile -t candidates < <("$program" list datums --names 2>/dev/null | grep -v ' ') ;;
          --from-param | --to-param)
            [[ $value == *=* ]] && return 0
            local system
            system=$(_graticule_option_value "${prev%-param}" "${words[@]}")
            [[ -n $system ]] || return 0
            mapfile -t candidates < <("$program" list parameters "$system" --names 2>/dev/null |
              sed 's/$/=/')
            nospace=1 ;;
          --delimiter)
            candidates=(comma tab semicolon whitespace) ;;
          --precision | --accuracy | --jobs | --columns)
            return 0 ;;
          *)
            if [[ $token != -* ]]; then
              # Input files.
              compopt -o default 2>/dev/null
              COMPREPLY=()
              return 0
            fi
            read -r -d '' -a candidates <<< "$_graticule_convert_options" ;;
        esac ;;
      list)
        if ((${#words[@]} == 2)); then
          candidates=(systems datums ellipsoids parameters --help)
        elif [[ ${words[2]} == parameters && ${#words[@]} == 3 ]]; then
          mapfile -t candidates < <("$program" list systems --names 2>/dev/null)
        elif [[ $prev == --search ]]; then
          return 0
        else
          candidates=(--search --names --help)
        fi ;;
      datum | ellipsoid)
        if ((${#words[@]} == 2)); then
          candidates=(add remove --help)
        elif [[ ${words[2]} == remove && ${#words[@]} == 3 ]]; then
          mapfile -t candidates < <("$program" list "${words[1]}s" --names 2>/dev/null |
            grep -v ' ')
        fi ;;
    esac
  fi

  # Bash replaces only the end of the word after its last break character
  # (':' and '=' among them): the replies drop what comes before it.
  local replaced=$token breaks=${COMP_WORDBREAKS//[^:=]/}
  [[ -n $breaks ]] && replaced=${token##*[$breaks]}
  local drop=$((${#value} - ${#replaced}))
  ((drop < 0)) && drop=0
  COMPREPLY=()
  local candidate
  for candidate in "${candidates[@]}"; do
    # Names match in any case, as the converter takes them.
    [[ ${candidate,,} == "${value,,}"* ]] && COMPREPLY+=("${candidate:drop}")
  done
  [[ -n $nospace ]] && compopt -o nospace 2>/dev/null
  return 0
}

complete -F _graticule graticule
