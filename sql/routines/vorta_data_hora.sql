-- Date and time arithmetic of the chamber and maturation checks.

-- The time from p_inicio to p_fim (negative when p_fim comes first); null when either is missing.
create function vorta.diferenca_data_hora(p_inicio timestamp, p_fim timestamp)
returns interval
language sql
immutable
strict
as $$
    select p_fim - p_inicio;
$$;

-- The hours of a span of time, with their fraction (1 hour 30 minutes = 1.5).
create function vorta.horas(p_intervalo interval)
returns numeric
language sql
immutable
strict
as $$
    select extract(epoch from p_intervalo) / 3600;
$$;
